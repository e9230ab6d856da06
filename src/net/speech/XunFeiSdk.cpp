/*
 * Runs speech recognition and synthesis as blocking sessions on the calling thread. A session
 * copies the shared fields, logs in, opens a native session, hands over its audio or text, and
 * polls with a pause until the library reports the end. Many failure branches go through
 * OnErrorEvent, which logs out and tells the callback. A missing library or entry point travels as
 * an exception up to Asr or Tts, which report it as -1.
 */
#include "net/speech/XunFeiSdk.h"

#include <mutex>
#include <stdexcept>

#include "core/config/Settings.h"
#include "core/io/BinaryUtil.h"
#include "engine/io/ReplaceFile.h"
#include "engine/native/NativeLibraryException.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Debug.h"
#include "net/speech/MSCDLL.h"
#include "net/speech/SpeechStatus.h"
#include "net/wav/WavUtility.h"

namespace {

// In seconds; it also bounds how often a stop request or the deadline is looked at.
constexpr double kPollPause = 0.15;
// Limits the whole result, not one piece, and is counted in UTF-16 units rather than bytes.
constexpr std::size_t kResultCapacity = 4096;
// The hint given when a session ends normally; the failure branches pass "error" instead.
constexpr const char* kEndHint = "ao li gei !";

// The numbers are kept as text because they are pasted unchanged into the parameter strings. Only
// mSpeechTimeOut is also parsed here, for the polling deadline.
struct Fields {
    std::string mAppID;
    std::string mSub = "iat";
    std::string mResultEncoding = "utf-8";
    std::string mEngineType = "cloud";
    std::string mDomain = "iat";
    std::string mLanguage = "zh_cn";
    std::string mAccent = "mandarin";
    std::string mSampleRate = "8000";
    std::string mResultType = "json";
    std::string mPtt = "1";
    std::string mVadBos = "5000";
    std::string mVadEos = "5000";
    std::string mSpeechTimeOut = "60000";
    XunFeiSdk::EventCall mEventCall;
};

struct State {
    std::mutex mutex;
    std::optional<Fields> fields;  // made on first use, once the settings are read
};
State& state() {
    static State s;
    return s;
}

// The caller must hold the state mutex, and this must not lock it itself, since std::mutex is not
// recursive. The reference may be used only while that lock is held.
Fields& FieldsLocked() {
    State& s = state();
    if (!s.fields) {
        s.fields.emplace();
        s.fields->mAppID = "appid=" + Qolibs::Settings::Instance().SpeechAppId();
    }
    return *s.fields;
}

// The returned copy is made before the lock is released, so a session never sees half of a
// SetDefaultConfig call.
Fields Snapshot() {
    std::lock_guard lock(state().mutex);
    return FieldsLocked();
}

std::string AsrParams(const Fields& f) {
    return "sub = " + f.mSub + ", result_encoding = " + f.mResultEncoding + ", engine_type = " + f.mEngineType +
           ", domain = " + f.mDomain + ", language = " + f.mLanguage + ", accent = " + f.mAccent +
           ", sample_rate = " + f.mSampleRate + ", result_type = " + f.mResultType + ", asr_ptt = " + f.mPtt +
           ", vad_bos = " + f.mVadBos + ", vad_eos = " + f.mVadEos + ", speech_timeout = " + f.mSpeechTimeOut;
}

// Uses the fixed synthesis rate and not mSampleRate, which serves recognition only. It has to
// agree with the 16000 in WaveHeader, or the audio would play at the wrong speed.
std::string TtsParams(const Fields& f, TtsVoice voice) {
    return "text_encoding = utf8, engine_type = " + f.mEngineType +
           ", sample_rate = " + std::to_string(XunFeiSdk::kTtsSampleRate) + ", voice_name = " + TtsVoiceName(voice);
}

void Log(const std::string& text) { engine::Debug::LogWarning(text); }
void LogCode(const char* what, int code) { Log(std::string(what) + std::to_string(code)); }

// A callback that throws a std::exception is logged and goes no further, so the session code that
// reported can still finish its own clean-up.
void Tell(const XunFeiSdk::EventCall& call, int result) {
    if (!call) return;
    try {
        call(result);
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(error.what());
    }
}

// A library or entry point that is missing: nothing to log out of.
void ReportMissingLibrary(const engine::NativeLibraryException& error, const Fields& session) {
    Log(error.what());
    Tell(session.mEventCall, -1);
}

// UTF-16 code units of UTF-8 text: one per character, two for those beyond the basic plane.
std::size_t Utf16Units(std::string_view text) {
    std::size_t units = 0;
    for (unsigned char c : text) {
        // Bytes of the form 10xxxxxx continue a character and count nothing. E4 BD A0 counts 1,
        // for its first byte; F0 9F 98 80 counts 2, as its lead byte is at least F0.
        if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

// Turns milliseconds into seconds: "60000" gives 60. Text that is no number gives 0, which leaves
// the grace period alone as the time limit.
double SpeechTimeOutSeconds(const Fields& session) {
    try {
        return std::stod(session.mSpeechTimeOut) / 1000.0;
    } catch (const std::exception&) {
        return 0;
    }
}

// Returns the text, or none after a failure has been logged. Once the session is open, every
// return must end it and log out, and each branch does so directly or through OnErrorEvent.
std::optional<std::string> Recognise(std::span<const char> clipBuffer, const std::stop_token& stop,
                                     const Fields& session) {
    if (const int c = MSCDLL::MSPLogin(nullptr, nullptr, session.mAppID.c_str()); c != 0) {
        LogCode("login failed. error code: ", c);
        XunFeiSdk::OnErrorEvent(c);
        return std::nullopt;
    }
    int e = 0;
    const std::string params = AsrParams(session);
    const char* sessionId = MSCDLL::QISRSessionBegin(nullptr, params.c_str(), &e);
    if (e != 0) {
        LogCode("begin failed. error code: ", e);
        XunFeiSdk::OnErrorEvent(e);
        return std::nullopt;
    }
    // Ends the session before OnErrorEvent, because that logs out.
    auto fail = [&](const char* what, int code) {
        LogCode(what, code);
        MSCDLL::QISRSessionEnd(sessionId, "error");
        XunFeiSdk::OnErrorEvent(code);
    };
    int epStatus = 0;
    int recogStatus = 0;
    // All the audio goes in one write marked as continuing; an empty write marked as last then
    // tells the library that no more follows. The second is skipped if the first failed, so c
    // keeps the first error.
    int c = MSCDLL::QISRAudioWrite(sessionId, clipBuffer.data(), static_cast<std::uint32_t>(clipBuffer.size()),
                                   MSP_AUDIO_SAMPLE_CONTINUE, &epStatus, &recogStatus);
    if (c == 0) c = MSCDLL::QISRAudioWrite(sessionId, nullptr, 0, MSP_AUDIO_SAMPLE_LAST, &epStatus, &recogStatus);
    if (c != 0) {
        fail("write failed. error code: ", c);
        return std::nullopt;
    }

    std::string text;
    std::size_t total = 0;
    // With the defaults this is 60 + 30 = 90 seconds from now. The clock is monotonic, so setting
    // the system time does not move the deadline.
    const double giveUpAt =
        engine::MonotonicClock::Now() + SpeechTimeOutSeconds(session) + XunFeiSdk::kResultGraceSeconds;
    while (recogStatus != MSP_REC_STATUS_COMPLETE) {
        // A stop is no error: it logs out directly, and the event callback is not told.
        if (stop.stop_requested()) {
            Log("recognition stopped before its result was complete");
            MSCDLL::QISRSessionEnd(sessionId, "error");
            MSCDLL::MSPLogout();
            return std::nullopt;
        }
        if (engine::MonotonicClock::Now() >= giveUpAt) {
            Log("get result timed out: no complete result within the speech time-out and " +
                std::to_string(static_cast<int>(XunFeiSdk::kResultGraceSeconds)) + " s");
            MSCDLL::QISRSessionEnd(sessionId, "error");
            XunFeiSdk::OnErrorEvent(-1);
            return std::nullopt;
        }
        const char* piece = MSCDLL::QISRGetResult(sessionId, &recogStatus, 0, &e);
        if (e != 0) {
            fail("get result failed. error code: ", e);
            return std::nullopt;
        }
        // A poll may bring no text yet. A string_view must not be built from a null pointer, so
        // null becomes an empty piece.
        const std::string_view got = piece != nullptr ? std::string_view(piece) : std::string_view();
        total += Utf16Units(got);
        // Tested before the piece is appended, so the result is the text gathered so far. With
        // 4000 units held and a piece of 100, the total of 4100 exceeds 4096 and the first 4000
        // are returned; exactly 4096 still passes.
        if (total > kResultCapacity) {
            Log("size not enough: " + std::to_string(total) + " > " + std::to_string(kResultCapacity));
            MSCDLL::QISRSessionEnd(sessionId, "error");
            XunFeiSdk::OnErrorEvent(0);
            return text;
        }
        text += got;
        engine::MonotonicClock::SleepFor(kPollPause);
    }
    // The text is already complete, so errors in ending or logging out are logged and do not
    // discard it.
    if (const int end = MSCDLL::QISRSessionEnd(sessionId, kEndHint); end != 0) LogCode("end failed. error code: ", end);
    if (const int out = MSCDLL::MSPLogout(); out != 0) LogCode("logout failed. error code ", out);
    return text;
}

// Login, session and text; the session id, or none after the failure was handled.
std::optional<const char*> BeginSynthesis(const std::string& content, TtsVoice voice, const Fields& session) {
    if (const int c = MSCDLL::MSPLogin(nullptr, nullptr, session.mAppID.c_str()); c != 0) {
        LogCode("login failed. error code: ", c);
        return std::nullopt;
    }
    int e = 0;
    const std::string params = TtsParams(session, voice);
    const char* sessionId = MSCDLL::QTTSSessionBegin(params.c_str(), &e);
    if (e != 0) {
        LogCode("begin failed. error code: ", e);
        XunFeiSdk::OnErrorEvent(e);
        return std::nullopt;
    }
    // The length is in bytes, not characters: two Chinese characters of three UTF-8 bytes each
    // give 6.
    const int put = MSCDLL::QTTSTextPut(sessionId, content.c_str(), static_cast<std::uint32_t>(content.size()), "");
    if (put != 0) {
        LogCode("put text failed. error code: ", put);
        MSCDLL::QTTSSessionEnd(sessionId, "error");
        XunFeiSdk::OnErrorEvent(put);
        return std::nullopt;
    }
    return sessionId;
}

// The audio of the session, appended to `audio`; false after a failure was handled.
bool FetchAudio(const char* sessionId, std::string& audio, const std::function<void()>& finish) {
    int e = 0;
    try {
        int status = MSP_TTS_FLAG_STILL_HAVE_DATA;
        do {
            std::uint32_t length = 0;
            const void* bytes = MSCDLL::QTTSAudioGet(sessionId, &length, &status, &e);
            if (e != 0) {
                LogCode("get audio failed. error code: ", e);
                MSCDLL::QTTSSessionEnd(sessionId, "error");
                XunFeiSdk::OnErrorEvent(e);
                return false;
            }
            // A poll without data is normal and only leads to the next one. The bytes are copied
            // before the library is called again.
            if (bytes != nullptr && length > 0) audio.append(static_cast<const char*>(bytes), length);
            engine::MonotonicClock::SleepFor(kPollPause);
        } while (status != MSP_TTS_FLAG_DATA_END);
        finish();
        return true;
    } catch (const engine::NativeLibraryException&) {
        throw;
    } catch (const std::exception& error) {
        XunFeiSdk::OnErrorEvent(e);
        Log(std::string("error: ") + error.what());
        MSCDLL::QTTSSessionEnd(sessionId, "error");
        return false;
    }
}

// Ends a synthesis whose audio arrived; true when the session ended and the logout succeeded.
bool EndSynthesis(const char* sessionId) {
    if (const int c = MSCDLL::QTTSSessionEnd(sessionId, kEndHint); c != 0) {
        LogCode("end failed. error code: ", c);
        XunFeiSdk::OnErrorEvent(c);
        return false;
    }
    if (const int out = MSCDLL::MSPLogout(); out != 0) {
        LogCode("logout failed. error code: ", out);
        return false;
    }
    return true;
}

}  // namespace

void XunFeiSdk::InitWithAppId(const std::string& appId) {
    std::lock_guard lock(state().mutex);
    FieldsLocked().mAppID = "appid=" + appId;
}

// Replaces all ten values under one lock. The app id, the callback, mSub and mResultEncoding keep
// what they had.
void XunFeiSdk::SetDefaultConfig(std::string engineType, std::string domain, std::string language, std::string accent,
                                 std::string sampleRate, std::string resultType, std::string ptt, std::string vadBos,
                                 std::string vadEos, std::string speechTimeOut) {
    std::lock_guard lock(state().mutex);
    Fields& f = FieldsLocked();
    f.mEngineType = std::move(engineType);
    f.mDomain = std::move(domain);
    f.mLanguage = std::move(language);
    f.mAccent = std::move(accent);
    f.mSampleRate = std::move(sampleRate);
    f.mResultType = std::move(resultType);
    f.mPtt = std::move(ptt);
    f.mVadBos = std::move(vadBos);
    f.mVadEos = std::move(vadEos);
    f.mSpeechTimeOut = std::move(speechTimeOut);
}

void XunFeiSdk::SetEventCall(EventCall callback) {
    std::lock_guard lock(state().mutex);
    FieldsLocked().mEventCall = std::move(callback);
}

std::string XunFeiSdk::GetAsrParams() { return AsrParams(Snapshot()); }
std::string XunFeiSdk::GetTTSParams(TtsVoice voice) { return TtsParams(Snapshot(), voice); }

std::optional<std::string> XunFeiSdk::Asr(std::span<const char> clipBuffer, std::stop_token stop) {
    const Fields session = Snapshot();
    try {
        return Recognise(clipBuffer, stop, session);
    } catch (const engine::NativeLibraryException& error) {
        ReportMissingLibrary(error, session);
        return std::nullopt;
    }
}

std::optional<std::string> XunFeiSdk::Asr(const std::string& path) {
    if (path.empty()) {
        Log("path can not be null.");
        return std::nullopt;
    }
    std::string bytes;
    try {
        bytes = Qolibs::BinaryUtil::FileToByte(path);
    } catch (const std::exception& error) {
        Log(std::string("exception: ") + error.what());
        return std::nullopt;
    }
    // The explicit span picks the overload for audio. Passing the string itself would select this
    // function again and take the audio bytes for a path.
    return Asr(std::span<const char>(bytes));
}

std::optional<std::string> XunFeiSdk::Asr(const engine::AudioClip& clip) {
    const std::string bytes = Qolibs::WavUtility::AudioClipToPcmByte(clip);
    return Asr(std::span<const char>(bytes));
}

// Builds the clip in memory. The result of EndSynthesis is ignored because the clip already exists
// by then, whereas the file overload returns false when ending fails.
std::shared_ptr<engine::AudioClip> XunFeiSdk::Tts(const std::string& content, TtsVoice voice) {
    const Fields session = Snapshot();
    try {
        const auto sessionId = BeginSynthesis(content, voice, session);
        if (!sessionId) return nullptr;
        std::string audio;
        std::shared_ptr<engine::AudioClip> clip;
        const bool fetched = FetchAudio(*sessionId, audio, [&] {
            const int n = static_cast<int>(audio.size());
            // GetWaveHeader wants the length with the header included. For 32000 audio bytes, one
            // second, it gets 32044 and sets DataSize to 32000 and FileSize to 32036.
            clip = Qolibs::WavUtility::ByteToAudioClip(GetWaveHeader(n + 44).Bytes() + audio);
        });
        if (!fetched) return nullptr;
        EndSynthesis(*sessionId);
        return clip;
    } catch (const engine::NativeLibraryException& error) {
        ReportMissingLibrary(error, session);
        return nullptr;
    }
}

bool XunFeiSdk::Tts(const std::string& savePath, const std::string& content, TtsVoice voice) {
    const Fields session = Snapshot();
    try {
        const auto sessionId = BeginSynthesis(content, voice, session);
        if (!sessionId) return false;
        // Leaves room for the header, whose sizes are known only when all the audio is in. The
        // buffer's size then already counts these 44 bytes.
        std::string buffer(44, '\0');
        const bool fetched = FetchAudio(*sessionId, buffer, [&] {
            const std::string header = GetWaveHeader(static_cast<int>(buffer.size())).Bytes();
            // The header is as long as the gap it fills, so the audio behind it does not move. The
            // file is opened only now, so a failed fetch never touches savePath.
            buffer.replace(0, header.size(), header);
            engine::ReplaceFile file(savePath);
            file.Write(buffer.data(), buffer.size());
            file.Commit();
        });
        return fetched && EndSynthesis(*sessionId);
    } catch (const engine::NativeLibraryException& error) {
        ReportMissingLibrary(error, session);
        return false;
    }
}

// Reports to the callback set at this moment, not the one in the session's snapshot.
void XunFeiSdk::OnErrorEvent(int result) {
    if (const int out = MSCDLL::MSPLogout(); out != 0) LogCode("logout failed. error code: ", out);
    EventCall call;
    {
        // The lock covers only the copy. A callback that calls SetEventCall or another configuring
        // method would otherwise block on the mutex its own thread holds.
        std::lock_guard lock(state().mutex);
        call = FieldsLocked().mEventCall;
    }
    Tell(call, result);
}

// dataLen is the length of the whole file, header included, and must be at least 44. The RIFF size
// leaves out the first 8 bytes, its own tag and size field.
WaveHeader XunFeiSdk::GetWaveHeader(int dataLen) {
    WaveHeader header;
    header.FileSize = dataLen - 8;
    header.DataSize = dataLen - 44;
    return header;
}
