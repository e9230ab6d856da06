/*
 * Sets the contract between the client and its platform: SDKManager holds one implementation by
 * pointer and forwards to it, and callers go through that facade. Arguments and results are mostly
 * plain texts, some of which SDKManager parses as JSON. Operations that start something return
 * void, and their outcome comes back through SDKMsgHandler.
 */
#pragma once
// Everything only the operating platform or the distribution channel can do, one implementation
// per platform. Answers that come later arrive as messages at the scene object "SDKMsg".
#include <cstdint>
#include <string>

#include "core/runtime/ILoopIns.h"

namespace engine {
// Declared only, because a pointer parameter needs no full type; this keeps the scene headers out
// of every implementation.
class Transform;
}

// Deriving from ILoopIns lets SDKManager::AddLoopEnable give the same object to the loop. The
// operations are all pure, so a new one must be overridden in each implementation before that
// class can be created again, and SDKManager needs a forwarder for it. The class is in the global
// namespace, unlike its base.
class ISDKInterface : public Qolibs::ILoopIns {
public:
    virtual void LaunchUrlDetail(const std::string& url) = 0;
    virtual void EngineInitFinish() = 0;
    // An empty text means not known yet: SDKManager asks again on its next call. The first
    // non-empty answer is kept for good and must be valid JSON for GetGameInfoJson.
    virtual std::string GetGameInfo() = 0;
    virtual std::string AndroidNotchInfo() = 0;
    virtual std::string AndroidRealMetrics() = 0;
    virtual void RestartApplication() = 0;
    virtual void CloseApplication() = 0;
    virtual void Copy(const std::string& data) = 0;
    virtual std::string Paste() = 0;
    virtual std::string GetUniqueId() = 0;
    virtual std::string GetHeadphoneState() = 0;
    virtual std::string GetCpuName() = 0;
    virtual void SetGameStartTime() = 0;
    virtual std::string GetGameDeltaTime() = 0;
    virtual std::int64_t GetFreeDiskSpaceMB(const std::string& data) = 0;
    virtual std::string GetChannelData(const std::string& data) = 0;
    // Returns before any outcome is known; the outcome is the "OnLogin" message, just as
    // SwitchAccount, Logout, Pay and Share have "OnSwitchAccount", "OnLogout", "OnPay" and
    // "OnShare".
    virtual void Login(const std::string& data) = 0;
    virtual void DestroyAccount(const std::string& data) = 0;
    virtual void SwitchAccount(const std::string& data) = 0;
    virtual void Logout(const std::string& data) = 0;
    virtual void NotifyCreateRoleSuc(const std::string& data) = 0;
    virtual void NotifyLoginServerSuc(const std::string& data) = 0;
    virtual void NotifyRoleLvlUpSuc(const std::string& data) = 0;
    virtual void NotifyCommonSuc(const std::string& eventId, const std::string& eventName, const std::string& data) = 0;
    virtual void ForeignNotifyCommonSuc(const std::string& eventToken, const std::string& eventName,
                                        const std::string& data) = 0;
    virtual std::string GetIsBranch(const std::string& data) = 0;
    virtual void Pay(const std::string& data) = 0;
    virtual std::string GetSdkButtonEnable(const std::string& data) = 0;
    virtual std::string HasUserCenter() = 0;
    virtual void OpenSdkUserUI(const std::string& data) = 0;
    virtual void CheckSdkAuthorize(const std::string& data) = 0;
    virtual void Share(const std::string& data) = 0;
    // SDKManager::GetSdkInfoJson parses the answer without checking for an empty text, so an empty
    // answer throws there.
    virtual std::string GetSdkInfo(const std::string& data) = 0;
    virtual void JumpBrowserWebView(const std::string& data) = 0;
    virtual void OpenSDKUIBrowser(const std::string& data) = 0;
    virtual void OpenWebView(const std::string& data, engine::Transform* parent) = 0;
    virtual void HideWebView(const std::string& data) = 0;
    virtual void CloseWebView(const std::string& data) = 0;
    virtual std::string GetIsShowJoinQQGroup() = 0;
    virtual std::string GetJoinQQGroup() = 0;
    virtual std::string GetDevicePushToken() = 0;
    virtual bool CheckPermission(const std::string& permission) = 0;
    virtual void CheckAndRequestPermission(const std::string& permission, const std::string& strTitle,
                                           const std::string& strMsg, const std::string& strOk,
                                           const std::string& strCancel, const std::string& successTip,
                                           const std::string& failTip) = 0;
    virtual void ReachAchievement(const std::string& achievementStep) = 0;
    virtual void RequestAppScore(const std::string& data) = 0;
    virtual void RegisterXunfeiLuaFunc() = 0;
    // Through SDKManager the folder already exists when this is called.
    virtual void SetXunFeiAudioDir(const std::string& data) = 0;
    // Returns no recognised text; the onXunFei messages of SDKMsgHandler carry begin, result,
    // error and end to the scripts.
    virtual void StartSpeechRecognizer(const std::string& recordFileName, const std::string& speechTimes,
                                       const std::string& language, const std::string& sampleRate,
                                       const std::string& ptt, const std::string& vadBos,
                                       const std::string& vadEos) = 0;
    virtual void StopSpeechRecognizer(const std::string& data) = 0;
    virtual void CancelSpeechRecognizer(const std::string& data) = 0;
};
