#pragma once
// The desktop speech client over the native speech library (MSCDLL): one recognition session
// over 16-bit PCM bytes gives the recognised text, one synthesis session gives a clip or a WAV
// file. Each run is self-contained: login, one session, logout. The parameter fields and the
// event callback sit under one mutex; a session takes a snapshot of them at its start, so the
// main thread may configure the next session while a worker runs one. The event callback runs
// on the thread of the session that reports. Logs go to the engine's log; neither the app id
// nor any credential is ever logged.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>

#include "engine/audio/AudioClip.h"
#include "net/speech/TtsVoice.h"
#include "net/speech/WaveHeader.h"

class XunFeiSdk {
public:
    using EventCall = std::function<void(int)>;

    // Polls end once this much longer than the session's speech time-out has passed.
    static constexpr double kResultGraceSeconds = 30;
    // The rate synthesis asks for: the one its WAV header declares.
    static constexpr int kTtsSampleRate = 16000;

    // "appid=" + appId; at start the app id comes from the setting speech.app_id.
    static void InitWithAppId(const std::string& appId);
    static void SetDefaultConfig(std::string engineType = "cloud", std::string domain = "iat",
                                 std::string language = "zh_cn", std::string accent = "mandarin",
                                 std::string sampleRate = "8000", std::string resultType = "json",
                                 std::string ptt = "1", std::string vadBos = "5000", std::string vadEos = "5000",
                                 std::string speechTimeOut = "60000");
    static void SetEventCall(EventCall callback);

    static std::string GetAsrParams();
    static std::string GetTTSParams(TtsVoice voice);

    // Recognises PCM bytes; none on failure. A stop request ends the session between polls.
    static std::optional<std::string> Asr(std::span<const char> clipBuffer, std::stop_token stop = {});
    // Recognises a PCM file; none for an empty path or an unreadable file.
    static std::optional<std::string> Asr(const std::string& path);
    static std::optional<std::string> Asr(const engine::AudioClip& clip);

    static std::shared_ptr<engine::AudioClip> Tts(const std::string& content, TtsVoice voice = TtsVoice::XiaoYan);
    static bool Tts(const std::string& savePath, const std::string& content, TtsVoice voice = TtsVoice::XiaoYan);

    // Logs out, then tells the event callback of the code.
    static void OnErrorEvent(int result);
    static WaveHeader GetWaveHeader(int dataLen);
};
