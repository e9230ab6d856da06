/*
 * Makes the Android channel reachable through ISDKInterface, so a caller that holds only the
 * interface, such as SDKManager, needs no Android type. Answers take two ways: operations with a
 * result return it from the call itself, while what a login or a payment leads to arrives later as
 * a message that SDKMsgHandler passes to the scripts. The packaged-file reads are not part of the
 * interface and need this concrete type.
 */
#pragma once
// The Android implementation of the platform interface: every operation is one call on the
// channel SDK's Java manager object, with the fixed method name and argument list the channel
// SDK agrees on. Operations without arguments pass one empty text. Failures throw, as
// AndroidHelper says; nothing is logged or retried here.
#include <cstdint>
#include <string>
#include <vector>

#include "net/platform/ISDKInterface.h"

namespace Qolibs {

class AndroidSDK final : public ISDKInterface {
public:
    // Hands out a reference, so the caller never owns the object and must not delete it.
    static AndroidSDK& Instance();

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
    // The count stays a 64-bit integer up to here; SDKManager narrows it to float for its callers.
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
    // The parent is an engine object, and a JavaArg holds only texts and integers, so it has no
    // form in which it could cross to Java.
    void OpenWebView(const std::string& data, engine::Transform* parent) override;
    void HideWebView(const std::string& data) override;
    void CloseWebView(const std::string& data) override;
    std::string GetIsShowJoinQQGroup() override;
    std::string GetJoinQQGroup() override;
    std::string GetDevicePushToken() override;
    bool CheckPermission(const std::string& permission) override;
    // All seven parameters are texts, so swapping two of them still compiles; keep the order the
    // same here, in ISDKInterface and in SDKManager.
    void CheckAndRequestPermission(const std::string& permission, const std::string& strTitle, const std::string& strMsg, const std::string& strOk, const std::string& strCancel, const std::string& successTip, const std::string& failTip) override;
    void ReachAchievement(const std::string& achievementStep) override;
    void RequestAppScore(const std::string& data) override;
    void RegisterXunfeiLuaFunc() override;
    void SetXunFeiAudioDir(const std::string& data) override;
    // The numeric settings are texts too, so the compiler catches neither a swapped pair nor a
    // value that is no number.
    void StartSpeechRecognizer(const std::string& recordFileName, const std::string& speechTimes, const std::string& language, const std::string& sampleRate, const std::string& ptt, const std::string& vadBos, const std::string& vadEos) override;
    void StopSpeechRecognizer(const std::string& data) override;
    void CancelSpeechRecognizer(const std::string& data) override;

    // SDKManager::AddLoopEnable can register any implementation with the loop, so the operation
    // must exist; here a tick has no work to do.
    void Tick(float) override {}

    // Reads of packaged files the channel SDK serves.
    std::vector<std::uint8_t> StartReadBytes(const std::string& path, std::int32_t offset, std::int32_t length);
    // StartReadBytes returns the bytes and no handle, so the path alone says which read ends; pass
    // the same text to both.
    void EndReadBytes(const std::string& path);
    // Only the offset crosses, as a 64-bit integer.
    std::int64_t DoSeek(const std::string& path, std::int64_t offset);
};

}  // namespace Qolibs
