/*
 * Carries out platform requests on the desktop, answering many of them with fixed values or
 * through the message handler. Speech recognition is the one flow with state: a start opens the
 * microphone, Tick counts down the allowed time and reports the volume, and a stop copies the
 * recording to a worker thread. The worker leaves its text in a slot, which a later Tick empties,
 * assembles into a sentence and hands to the scripts. A time-out of -1 means that no recording is
 * being counted down, so each path that ends a recording sets it.
 */
#include "net/platform/WindowSDK.h"

#include <filesystem>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/config/AssetSetting.h"
#include "core/log/Debuger.h"
#include "core/launch/DeviceInfoMgr.h"
#include "core/crypto/EncryptUtil.h"
#include "core/io/FileProxy.h"
#include "core/io/PathUtil.h"
#include "engine/audio/Microphone.h"
#include "engine/runtime/AddressOpener.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/SystemInfo.h"
#include "net/platform/SDKManager.h"
#include "net/platform/SDKMsgHandler.h"
#include "net/platform/WindowHelper.h"
#include "net/speech/XunFeiSdk.h"
#include "net/wav/WavUtility.h"
#include "net/web/DircetionryExtension.h"

namespace Qolibs {
namespace {
constexpr std::int64_t kBytesPerMebibyte = 1048576;
// How long a start waits for the microphone's first sample.
constexpr double kFirstSampleWait = 1.0;
constexpr double kFirstSamplePoll = 0.005;

// Set by the constructor, so that StopSpeechWorker can tell whether the instance exists without
// creating it through Instance().
std::atomic<WindowSDK*> gCreated{nullptr};

// Answers go to the handler at once, on the calling thread; without a handler they are dropped.
template <class Operation>
void Answer(Operation operation, const std::string& msg) {
    if (SDKMsgHandler* handler = WindowHelper::SdkMsgHandler()) (handler->*operation)(msg);
}

// Reads a JSON number written either as 12 or as 12.5; a missing key or a value that is not a
// number throws.
float Number(const nlohmann::json& data, const char* key) {
    const nlohmann::json& value = data.at(key);
    return value.is_number_integer() ? static_cast<float>(value.get<std::int64_t>()) : value.get<float>();
}
}  // namespace

WindowSDK& WindowSDK::Instance() {
    static WindowSDK instance;
    return instance;
}

WindowSDK::WindowSDK() { gCreated.store(this); }

void WindowSDK::LaunchUrlDetail(const std::string& url) { engine::AddressOpener::Open(url); }

void WindowSDK::EngineInitFinish() { Answer(&SDKMsgHandler::AllInitFinish, ""); }

std::string WindowSDK::GetGameInfo() {
    const std::string path = PathUtil::GetStreamingAssetsPath(std::string(AssetSetting::PcInfoConfig));
    std::error_code ec;
    // With the error code given, a path that cannot be examined counts as absent instead of
    // throwing, and the answer is empty.
    if (!std::filesystem::exists(path, ec)) return "";
    return EncryptUtil::DecryptBytesToString(FileProxy::GetFileByte(path), AssetSetting::CommonKey());
}

std::string WindowSDK::AndroidNotchInfo() { return ""; }
std::string WindowSDK::AndroidRealMetrics() { return ""; }
// Only quits, and so does nothing in the editor; no new process is started here.
void WindowSDK::RestartApplication() { CloseApplication(); }

void WindowSDK::CloseApplication() {
    if (!engine::Application::isEditor()) engine::Application::Quit();
}

void WindowSDK::Copy(const std::string& data) {
    engine::TextEditor& editor = WindowHelper::SdkTextEditor();
    editor.SetText(data);
    // The editor copies its selection, so the whole text must be selected before Copy.
    editor.SelectAll();
    editor.Copy();
}

std::string WindowSDK::Paste() {
    engine::TextEditor& editor = WindowHelper::SdkTextEditor();
    // The pasted text goes into what the editor already holds, so text left by an earlier Copy or
    // Paste is cleared first.
    editor.SetText("");
    editor.Paste();
    return editor.text();
}
std::string WindowSDK::GetUniqueId() { return DeviceInfoMgr::GetMac("ip4"); }
std::string WindowSDK::GetHeadphoneState() { return "0"; }
std::string WindowSDK::GetCpuName() { return engine::SystemInfo::processorType(); }
void WindowSDK::SetGameStartTime() {}
std::string WindowSDK::GetGameDeltaTime() { return "0"; }

// Measures the volume that holds the application's data, whatever the argument. The result is
// rounded down, so 1572864 free bytes give 1, and -1 stands for a root that is missing or cannot
// be queried.
std::int64_t WindowSDK::GetFreeDiskSpaceMB(const std::string&) {
    try {
        const std::filesystem::path root = std::filesystem::path(engine::Application::dataPath()).root_path();
        std::error_code ec;
        if (root.empty() || !std::filesystem::exists(root, ec)) return -1;
        // This overload of space throws on failure; the handler below turns that into -1.
        return static_cast<std::int64_t>(std::filesystem::space(root).free) / kBytesPerMebibyte;
    } catch (const std::exception&) {
        Debuger::Warning("找不到该磁盘信息");
        return -1;
    }
}

std::string WindowSDK::GetChannelData(const std::string&) { return ""; }

// Answers before it returns, with all three values empty, so a caller must be ready for OnLogin
// during the call.
void WindowSDK::Login(const std::string&) {
    DircetionryExtension::TextDictionary answer;
    answer.Add("token", "");
    answer.Add("userId", "");
    answer.Add("authorToken", "");
    Answer(&SDKMsgHandler::OnLogin, DircetionryExtension::DicToJson(answer));
}

// Deletes nothing: the scripts receive the same OnLogout answer as for a logout.
void WindowSDK::DestroyAccount(const std::string&) { Logout(""); }
void WindowSDK::SwitchAccount(const std::string& data) { Answer(&SDKMsgHandler::OnSwitchAccount, data); }

void WindowSDK::Logout(const std::string&) {
    DircetionryExtension::TextDictionary answer;
    answer.Add("isSuccess", "1");
    Answer(&SDKMsgHandler::OnLogout, DircetionryExtension::DicToJson(answer));
}

void WindowSDK::NotifyCreateRoleSuc(const std::string&) {}
void WindowSDK::NotifyLoginServerSuc(const std::string&) {}
void WindowSDK::NotifyRoleLvlUpSuc(const std::string&) {}
void WindowSDK::NotifyCommonSuc(const std::string&, const std::string&, const std::string&) {}
void WindowSDK::ForeignNotifyCommonSuc(const std::string&, const std::string&, const std::string&) {}
std::string WindowSDK::GetIsBranch(const std::string&) { return ""; }
void WindowSDK::Pay(const std::string&) {}
std::string WindowSDK::GetSdkButtonEnable(const std::string&) { return ""; }
std::string WindowSDK::HasUserCenter() { return "0"; }
void WindowSDK::OpenSdkUserUI(const std::string&) {}
void WindowSDK::CheckSdkAuthorize(const std::string&) {}
void WindowSDK::Share(const std::string&) {}
std::string WindowSDK::GetSdkInfo(const std::string&) { return ""; }

// Malformed JSON or a missing "webUrl" throws to the caller, and nothing is opened.
void WindowSDK::JumpBrowserWebView(const std::string& data) {
    engine::AddressOpener::Open(nlohmann::json::parse(data).at("webUrl").get<std::string>());
}

void WindowSDK::OpenSDKUIBrowser(const std::string& data) { JumpBrowserWebView(data); }

void WindowSDK::OpenWebView(const std::string& data, engine::Transform* parent) {
    const nlohmann::json view = nlohmann::json::parse(data);
    const std::string webId = view.at("webId").get<std::string>();
    // The desktop shows no embedded view, but a view without an address is still malformed.
    view.at("webUrl").get<std::string>();
    // Passing the parent second selects the overload that reaches BrowserMgr, not the one by
    // address, which does nothing. All four numbers are read before the call, so a missing one
    // throws without opening a view.
    WindowHelper::OpenBrowser(webId, parent, Number(view, "posX"), Number(view, "posY"), Number(view, "width"),
                              Number(view, "height"));
}

// There is no hidden state: a hidden view is closed and has to be opened again.
void WindowSDK::HideWebView(const std::string& data) { CloseWebView(data); }

// Closes each view in a list joined by underscores. For "12_7" the first pass takes "12" and moves
// start to 3, the second takes "7" and moves it to 5, past the size of 4, which ends the loop.
void WindowSDK::CloseWebView(const std::string& data) {
    const std::string ids = nlohmann::json::parse(data).at("webIdList").get<std::string>();
    for (std::size_t start = 0; start <= ids.size();) {
        // find gives npos after the last underscore; min turns that into the end of the string.
        const std::size_t end = std::min(ids.find('_', start), ids.size());
        WindowHelper::CloseBrowser(ids.substr(start, end - start));
        start = end + 1;
    }
}

std::string WindowSDK::GetIsShowJoinQQGroup() { return "0"; }
std::string WindowSDK::GetJoinQQGroup() { return "0"; }
std::string WindowSDK::GetDevicePushToken() { return ""; }
bool WindowSDK::CheckPermission(const std::string&) { return true; }
void WindowSDK::CheckAndRequestPermission(const std::string&, const std::string&, const std::string&,
                                          const std::string&, const std::string&, const std::string&,
                                          const std::string&) {}
void WindowSDK::ReachAchievement(const std::string&) {}
void WindowSDK::RequestAppScore(const std::string&) {}
void WindowSDK::RegisterXunfeiLuaFunc() {
    XunFeiSdk::SetEventCall([this](int result) { OnEventCallHandler(result); });
}

void WindowSDK::SetXunFeiAudioDir(const std::string& data) { mXunFeiAudioDir = data; }

// Blocks the calling thread until the first sample arrives or the wait runs out, then answers with
// either begin or an error. The numeric texts go through stoi, which throws when they do not start
// with a number.
void WindowSDK::StartSpeechRecognizer(const std::string& recordFileName, const std::string& speechTimes,
                                      const std::string& language, const std::string& sampleRate,
                                      const std::string& ptt, const std::string& vadBos, const std::string& vadEos) {
    const int rate = std::stoi(sampleRate);
    // Also sets the device name used by all later steps; on failure it is left empty, which
    // TickVolume checks.
    if (!WindowHelper::CheckMicrophoneDevice(rate, mMicrophoneDeviceName)) {
        Answer(&SDKMsgHandler::onXunFeiErrorHandler, "20006");
        return;
    }
    if (engine::Microphone::IsRecording(mMicrophoneDeviceName)) engine::Microphone::End(mMicrophoneDeviceName);
    mRecordFileName = recordFileName;
    // Each recording reports its volume at each of its own full seconds, whatever the last left.
    mXunFeiSpeechVolumeTime = 1;
    // speechTimes is in milliseconds and is divided as an integer, so "15500" gives 15 seconds.
    // The same value sets the clip's length and Tick's countdown.
    mXunFeiSpeechTimeOut = static_cast<float>(std::stoi(speechTimes) / 1000);
    XunFeiSdk::SetDefaultConfig("cloud", "iat", language, "mandarin", sampleRate, "json", ptt, vadBos, vadEos,
                                speechTimes);
    mXunFeiAudioClip =
        engine::Microphone::Start(mMicrophoneDeviceName, false, static_cast<int>(mXunFeiSpeechTimeOut), rate);
    // A device that never delivers would hold the frame for ever: the first sample gets a second.
    const double giveUpAt = engine::MonotonicClock::Now() + kFirstSampleWait;
    while (mXunFeiAudioClip && engine::Microphone::GetPosition(mMicrophoneDeviceName) < 1 &&
           engine::MonotonicClock::Now() < giveUpAt) {
        engine::MonotonicClock::SleepFor(kFirstSamplePoll);
    }
    // The loop ends for a sample, a missing clip or the time limit, so the outcome is tested again
    // here.
    if (!mXunFeiAudioClip || engine::Microphone::GetPosition(mMicrophoneDeviceName) < 1) {
        FailStart();
        return;
    }
    // Sent only once audio is arriving, so a script that prompts the user on this answer does not
    // lose the first words.
    Answer(&SDKMsgHandler::onXunFeiBeginHandler, "");
}

void WindowSDK::FailStart() {
    engine::Debug::LogWarning("microphone " + mMicrophoneDeviceName + " delivered no sample within 1 s");
    // Stops Tick's countdown; with the clip released below, a later stop request returns at once.
    mXunFeiSpeechTimeOut = -1;
    engine::Microphone::End(mMicrophoneDeviceName);
    mXunFeiAudioClip.reset();
    Answer(&SDKMsgHandler::onXunFeiErrorHandler, "20006");
}

// Ends the recording, on request or when Tick's countdown runs out, and starts its recognition.
// Without a clip there is nothing to stop, so a repeated call after a cancel or a failed start has
// no effect.
void WindowSDK::StopSpeechRecognizer(const std::string&) {
    if (!mXunFeiAudioClip) return;
    // Read before End, while the device is still recording, because it tells how much of the clip
    // is filled.
    const int position = engine::Microphone::GetPosition(mMicrophoneDeviceName);
    // The clip was made for the full allowed time; cutting it to the recorded part keeps the
    // unused rest out of the recognition and the saved file. At position 0 the clip is left whole.
    if (position > 0) {
        const engine::AudioClip& whole = *mXunFeiAudioClip;
        // The position counts samples per channel, so 32000 in a stereo clip needs 64000 values.
        std::vector<float> recorded(static_cast<std::size_t>(position) * static_cast<std::size_t>(whole.channels()));
        whole.GetData(recorded, 0);
        auto part = engine::AudioClip::Create(whole.name(), position, whole.channels(), whole.frequency(), false);
        part->SetData(recorded, 0);
        mXunFeiAudioClip = std::move(part);
    }
    mXunFeiSpeechTimeOut = -1;
    engine::Microphone::End(mMicrophoneDeviceName);
    std::string pcm = WavUtility::AudioClipToPcmByte(*mXunFeiAudioClip);
    // Only one worker runs at a time. While the counts differ one is still busy, and this
    // recording is not sent for recognition, which spares the frame a wait for the join below.
    if (mEndedWorkers.load() != mStartedWorkers) return;
    if (mThreadPraseXunFei.joinable()) mThreadPraseXunFei.join();
    // Counted before the thread starts, so the ended count can never overtake the started one.
    ++mStartedWorkers;
    // The worker owns its PCM bytes, so the main thread may replace or release the clip meanwhile.
    // The stop token lets StopSpeechWorker ask the recognition to end early.
    mThreadPraseXunFei = std::jthread([this, pcm = std::move(pcm)](std::stop_token stop) {
        const std::string text = XunFeiSdk::Asr(std::span<const char>(pcm), stop).value_or("");
        if (SDKManager::Ins().IsPrintLog()) engine::Debug::Log("语音解析结果：" + text);
        {
            std::lock_guard lock(mSlotMutex);
            mXunFeiPraseResult = text;
        }
        // Must stay after the slot is filled: whoever sees the counts equal can then rely on the
        // next Tick finding the result.
        ++mEndedWorkers;
    });
}

// Drops the recording without any answer to the scripts. A worker that has already started is not
// stopped here.
void WindowSDK::CancelSpeechRecognizer(const std::string&) {
    mXunFeiSpeechTimeOut = -1;
    engine::Microphone::End(mMicrophoneDeviceName);
    mXunFeiAudioClip.reset();
}

void WindowSDK::OnEventCallHandler(int result) {
    std::lock_guard lock(mSlotMutex);
    // The slot holds one code: a second event before the next Tick replaces the first.
    mXunFeiEventResult = std::to_string(result);
}

std::string WindowSDK::GetVoiceFilePath() const { return mXunFeiAudioDir + "/" + mRecordFileName + ".pcm"; }

void WindowSDK::Tick(float dt) {
    // Comes before the countdown, because a stop there sets the time-out to -1 and this frame's
    // volume report would be lost.
    TickVolume(dt);
    if (mXunFeiSpeechTimeOut != -1) {
        mXunFeiSpeechTimeOut -= dt;
        if (mXunFeiSpeechTimeOut <= 0) StopSpeechRecognizer("");
    }
    std::string event;
    std::string result;
    {
        // The lock covers only the swaps. The answers run script code that may call back into this
        // class, and taking this mutex again on the same thread would deadlock.
        std::lock_guard lock(mSlotMutex);
        // Swapping with an empty string takes the value and clears the slot in one step, so each
        // value is delivered once.
        event.swap(mXunFeiEventResult);
        result.swap(mXunFeiPraseResult);
    }
    if (!event.empty()) Answer(&SDKMsgHandler::onXunFeiEventHandler, event);
    if (!result.empty()) AssembleResult(result);
}

void WindowSDK::TickVolume(float dt) {
    if (mXunFeiSpeechTimeOut == -1 || mMicrophoneDeviceName.empty() || !mXunFeiAudioClip) return;
    mXunFeiSpeechVolumeTime -= dt;
    if (mXunFeiSpeechVolumeTime > 0) return;
    // Starts a fresh second without carrying over the excess: with steps of 0.4 the timer goes
    // 0.6, 0.2, -0.2, and the report comes after 1.2 seconds.
    mXunFeiSpeechVolumeTime = 1;
    const int volume = std::max(0, WindowHelper::GetMicrophoneVolume(*mXunFeiAudioClip, mMicrophoneDeviceName));
    Answer(&SDKMsgHandler::onXunFeiVolumeHandler, std::to_string(volume));
}

bool WindowSDK::ParseResult(std::string& content, const std::string& onceResult) {
    if (onceResult.empty()) return false;
    const nlohmann::json piece = nlohmann::json::parse(onceResult);
    std::string words;
    // Takes the first candidate of each word, so two entries in "ws" whose first "w" are "good"
    // and "bye" add "goodbye". The words are gathered apart, so a malformed one throws before
    // content is touched.
    for (const nlohmann::json& word : piece.at("ws")) words += word.at("cw").at(0).at("w").get<std::string>();
    content += words;
    return piece.at("ls").get<bool>();
}

// The recogniser writes its JSON pieces back to back; each is read as one JSON value, so braces
// inside the words cannot split a piece.
void WindowSDK::AssembleResult(const std::string& result) {
    std::string content;
    std::istringstream pieces(result);
    // Skipping white space first lets trailing blanks or line ends count as the end of the input.
    while ((pieces >> std::ws).peek() != std::char_traits<char>::eof()) {
        nlohmann::json piece;
        try {
            pieces >> piece;
        } catch (const nlohmann::json::exception& error) {
            engine::Debug::LogWarning(std::string("speech result cut short by a malformed piece: ") + error.what());
            // After a syntax error the start of the next piece is unknown, so reading ends, but
            // the words gathered so far are still used.
            break;
        }
        try {
            ParseResult(content, piece.dump());
        } catch (const nlohmann::json::exception& error) {
            // Here the piece was valid JSON of an unexpected shape; the stream already stands
            // behind it, so reading can go on.
            engine::Debug::LogWarning(std::string("speech result piece skipped: ") + error.what());
        }
    }
    if (content.empty()) {
        Answer(&SDKMsgHandler::onXunFeiErrorHandler, "20004");
        return;
    }
    const std::string path = GetVoiceFilePath();
    try {
        // The clip may be gone after a cancel. A failed save is only logged, so the recognised
        // text still reaches the scripts.
        if (mXunFeiAudioClip) WavUtility::SaveAudioClipToPcmFile(*mXunFeiAudioClip, path);
    } catch (const std::exception& error) {
        engine::Debug::LogError("speech recording not saved to " + path + ": " + error.what());
    }
    // Released before the answers, so that a script starting a new recording from one of them
    // keeps its new clip.
    mXunFeiAudioClip.reset();
    Answer(&SDKMsgHandler::onXunFeiEndHandler, "");
    // The three parts are joined by "&", for example "hello&voice/a1.pcm&a1".
    Answer(&SDKMsgHandler::onXunFeiResultHandler, content + "&" + path + "&" + mRecordFileName);
}

void WindowSDK::StopSpeechWorker() {
    WindowSDK* sdk = gCreated.load();
    if (sdk == nullptr || !sdk->mThreadPraseXunFei.joinable()) return;
    // The request must come before the join, which otherwise waits for the recognition to run its
    // full course. After the join the thread is no longer joinable, so a second call returns at
    // once.
    sdk->mThreadPraseXunFei.request_stop();
    sdk->mThreadPraseXunFei.join();
}

}  // namespace Qolibs
