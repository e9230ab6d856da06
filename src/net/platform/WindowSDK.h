#pragma once
// The desktop implementation of the platform interface: account operations answer at once
// through the message handler with fixed JSON, so the scripts run the same login flow as on
// Android; device queries use the desktop's own facilities; addresses open in the system's
// browser; the game information comes from the enciphered "info.config" of the package.
// Speech recognition records from the microphone; a stop hands the recording to one background
// worker that runs the desktop speech client, and the frame step passes its result to the
// scripts. Main thread only, except the two hand-over slots (the worker's result and the speech
// client's event code), which one mutex guards, and the count of ended workers, which is atomic.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"

#include "net/platform/ISDKInterface.h"

namespace Qolibs {

class WindowSDK final : public ISDKInterface {
public:
    static WindowSDK& Instance();

    void LaunchUrlDetail(const std::string& url) override;
    void EngineInitFinish() override;
    std::string GetGameInfo() override;
    std::string AndroidNotchInfo() override;
    std::string AndroidRealMetrics() override;
    void RestartApplication() override;
    void CloseApplication() override;
    void Copy(const std::string& data) override;
    std::string Paste() override;
    std::string GetUniqueId() override;
    std::string GetHeadphoneState() override;
    std::string GetCpuName() override;
    void SetGameStartTime() override;
    std::string GetGameDeltaTime() override;
    std::int64_t GetFreeDiskSpaceMB(const std::string& data) override;
    std::string GetChannelData(const std::string& data) override;
    void Login(const std::string& data) override;
    void DestroyAccount(const std::string& data) override;
    void SwitchAccount(const std::string& data) override;
    void Logout(const std::string& data) override;
    void NotifyCreateRoleSuc(const std::string& data) override;
    void NotifyLoginServerSuc(const std::string& data) override;
    void NotifyRoleLvlUpSuc(const std::string& data) override;
    void NotifyCommonSuc(const std::string& eventId, const std::string& eventName, const std::string& data) override;
    void ForeignNotifyCommonSuc(const std::string& eventToken, const std::string& eventName, const std::string& data) override;
    std::string GetIsBranch(const std::string& data) override;
    void Pay(const std::string& data) override;
    std::string GetSdkButtonEnable(const std::string& data) override;
    std::string HasUserCenter() override;
    void OpenSdkUserUI(const std::string& data) override;
    void CheckSdkAuthorize(const std::string& data) override;
    void Share(const std::string& data) override;
    std::string GetSdkInfo(const std::string& data) override;
    void JumpBrowserWebView(const std::string& data) override;
    void OpenSDKUIBrowser(const std::string& data) override;
    void OpenWebView(const std::string& data, engine::Transform* parent) override;
    void HideWebView(const std::string& data) override;
    void CloseWebView(const std::string& data) override;
    std::string GetIsShowJoinQQGroup() override;
    std::string GetJoinQQGroup() override;
    std::string GetDevicePushToken() override;
    bool CheckPermission(const std::string& permission) override;
    void CheckAndRequestPermission(const std::string& permission, const std::string& strTitle, const std::string& strMsg, const std::string& strOk, const std::string& strCancel, const std::string& successTip, const std::string& failTip) override;
    void ReachAchievement(const std::string& achievementStep) override;
    void RequestAppScore(const std::string& data) override;
    void RegisterXunfeiLuaFunc() override;
    void SetXunFeiAudioDir(const std::string& data) override;
    void StartSpeechRecognizer(const std::string& recordFileName, const std::string& speechTimes, const std::string& language, const std::string& sampleRate, const std::string& ptt, const std::string& vadBos, const std::string& vadEos) override;
    void StopSpeechRecognizer(const std::string& data) override;
    void CancelSpeechRecognizer(const std::string& data) override;

    void Tick(float dt) override;

    // The speech client's event callback: keeps the code for the frame step. Any thread.
    void OnEventCallHandler(int result);
    // mXunFeiAudioDir + "/" + mRecordFileName + ".pcm".
    std::string GetVoiceFilePath() const;
    // Appends each piece's words to content; an empty piece adds nothing and gives false,
    // otherwise the piece's last-piece flag. A piece of another shape throws nlohmann's exception.
    static bool ParseResult(std::string& content, const std::string& onceResult);

    // At quit: stops the recognition worker, if the desktop implementation exists, and joins it.
    static void StopSpeechWorker();
    // How many recognition workers a stop has started, and how many have ended, each after
    // leaving its result for the next frame step: a test waits on these instead of on the clock.
    int StartedSpeechWorkers() const { return mStartedWorkers; }
    int EndedSpeechWorkers() const { return mEndedWorkers.load(); }  // any thread

private:
    WindowSDK();
    // Ends the recording and reports "20006": no microphone, or one that delivers nothing.
    void FailStart();
    void TickVolume(float dt);
    void AssembleResult(const std::string& result);

    std::shared_ptr<engine::AudioClip> mXunFeiAudioClip;
    std::jthread mThreadPraseXunFei;
    int mStartedWorkers = 0;
    std::atomic<int> mEndedWorkers{0};
    std::string mXunFeiAudioDir;
    std::string mRecordFileName;
    std::string mMicrophoneDeviceName;
    std::mutex mSlotMutex;
    std::string mXunFeiEventResult;
    std::string mXunFeiPraseResult;
    float mXunFeiSpeechTimeOut = -1;
    float mXunFeiSpeechVolumeTime = 1;
};

}  // namespace Qolibs
