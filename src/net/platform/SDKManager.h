#pragma once
// The one facade over the platform's implementation of ISDKInterface: the Android channel
// bridge on Android, the desktop implementation elsewhere. It holds the scripts' SDK table,
// which receives every platform message, and caches the game information. It adds no handling
// of its own: the implementation's failures and the JSON reader's reach the caller. Main thread
// only, except IsPrintLog, which is atomic.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/lua/LuaTable.h"
#include "net/platform/ISDKInterface.h"

namespace Qolibs {

class SDKManager {
public:
    // Created on first use with the running platform's implementation.
    static SDKManager& Ins();
    // A facade over a given implementation (tests).
    explicit SDKManager(ISDKInterface& sdk);

    engine::LuaTable LuaSdkTable() const { return mLuaSdkTable; }
    void SetLuaSdkTable(engine::LuaTable table) { mLuaSdkTable = std::move(table); }
    bool IsPrintLog() const { return mIsPrintLog.load(); }
    void SetIsPrintLog(bool value) { mIsPrintLog.store(value); }

    // A new "SDKMsg" under "[LAUNCH]" with the message handler; each call makes another.
    void Init();
    void AddLoopEnable();

    // Asks the platform until it once answers a non-empty text, then keeps that text.
    std::string GetGameInfo();
    // None while no game information was received; parse errors throw nlohmann::json::exception.
    std::optional<nlohmann::json> GetGameInfoJson();
    std::string GetSdkInfo(const std::string& data) { return mSdk->GetSdkInfo(data); }
    // Parsed on every call.
    nlohmann::json GetSdkInfoJson(const std::string& data);
    float GetFreeDiskSpaceMB(const std::string& data = "");
    // Creates the folder when missing, then tells the implementation.
    void SetXunFeiAudioDir(const std::string& data);

    // Straight to the Java bridge: they work only where it exists.
    std::string GetIsHarmonyOs();
    std::string GetHarmonyVersion();
    std::string GetIsSimulator();
    float GetMemorySize(const std::string& memoryType);

    void LaunchUrlDetail(const std::string& url) { mSdk->LaunchUrlDetail(url); }
    void EngineInitFinish() { mSdk->EngineInitFinish(); }
    std::string AndroidNotchInfo() { return mSdk->AndroidNotchInfo(); }
    std::string AndroidRealMetrics() { return mSdk->AndroidRealMetrics(); }
    void RestartApplication() { mSdk->RestartApplication(); }
    void CloseApplication() { mSdk->CloseApplication(); }
    void Copy(const std::string& data) { mSdk->Copy(data); }
    std::string Paste() { return mSdk->Paste(); }
    std::string GetUniqueId() { return mSdk->GetUniqueId(); }
    std::string GetHeadphoneState() { return mSdk->GetHeadphoneState(); }
    std::string GetCpuName() { return mSdk->GetCpuName(); }
    void SetGameStartTime() { mSdk->SetGameStartTime(); }
    std::string GetGameDeltaTime() { return mSdk->GetGameDeltaTime(); }
    std::string GetChannelData(const std::string& data) { return mSdk->GetChannelData(data); }
    void Login(const std::string& data) { mSdk->Login(data); }
    void DestroyAccount(const std::string& data) { mSdk->DestroyAccount(data); }
    void SwitchAccount(const std::string& data) { mSdk->SwitchAccount(data); }
    void Logout(const std::string& data) { mSdk->Logout(data); }
    void NotifyCreateRoleSuc(const std::string& data) { mSdk->NotifyCreateRoleSuc(data); }
    void NotifyLoginServerSuc(const std::string& data) { mSdk->NotifyLoginServerSuc(data); }
    void NotifyRoleLvlUpSuc(const std::string& data) { mSdk->NotifyRoleLvlUpSuc(data); }
    void NotifyCommonSuc(const std::string& eventId, const std::string& eventName, const std::string& data) {
        mSdk->NotifyCommonSuc(eventId, eventName, data);
    }
    void ForeignNotifyCommonSuc(const std::string& eventToken, const std::string& eventName, const std::string& data) {
        mSdk->ForeignNotifyCommonSuc(eventToken, eventName, data);
    }
    std::string GetIsBranch(const std::string& data) { return mSdk->GetIsBranch(data); }
    void Pay(const std::string& data) { mSdk->Pay(data); }
    std::string GetSdkButtonEnable(const std::string& data) { return mSdk->GetSdkButtonEnable(data); }
    std::string HasUserCenter() { return mSdk->HasUserCenter(); }
    void OpenSdkUserUI(const std::string& data) { mSdk->OpenSdkUserUI(data); }
    void CheckSdkAuthorize(const std::string& data) { mSdk->CheckSdkAuthorize(data); }
    void Share(const std::string& data) { mSdk->Share(data); }
    void JumpBrowserWebView(const std::string& data) { mSdk->JumpBrowserWebView(data); }
    void OpenSDKUIBrowser(const std::string& data) { mSdk->OpenSDKUIBrowser(data); }
    void OpenWebView(const std::string& data, engine::Transform* parent) { mSdk->OpenWebView(data, parent); }
    void HideWebView(const std::string& data) { mSdk->HideWebView(data); }
    void CloseWebView(const std::string& data) { mSdk->CloseWebView(data); }
    std::string GetIsShowJoinQQGroup() { return mSdk->GetIsShowJoinQQGroup(); }
    std::string GetJoinQQGroup() { return mSdk->GetJoinQQGroup(); }
    std::string GetDevicePushToken() { return mSdk->GetDevicePushToken(); }
    bool CheckPermission(const std::string& permission) { return mSdk->CheckPermission(permission); }
    void CheckAndRequestPermission(const std::string& permission, const std::string& strTitle,
                                   const std::string& strMsg, const std::string& strOk, const std::string& strCancel,
                                   const std::string& successTip, const std::string& failTip) {
        mSdk->CheckAndRequestPermission(permission, strTitle, strMsg, strOk, strCancel, successTip, failTip);
    }
    void ReachAchievement(const std::string& achievementStep) { mSdk->ReachAchievement(achievementStep); }
    void RequestAppScore(const std::string& data) { mSdk->RequestAppScore(data); }
    void RegisterXunfeiLuaFunc() { mSdk->RegisterXunfeiLuaFunc(); }
    void StartSpeechRecognizer(const std::string& recordFileName, const std::string& speechTimes,
                               const std::string& language, const std::string& sampleRate, const std::string& ptt,
                               const std::string& vadBos, const std::string& vadEos) {
        mSdk->StartSpeechRecognizer(recordFileName, speechTimes, language, sampleRate, ptt, vadBos, vadEos);
    }
    void StopSpeechRecognizer(const std::string& data) { mSdk->StopSpeechRecognizer(data); }
    void CancelSpeechRecognizer(const std::string& data) { mSdk->CancelSpeechRecognizer(data); }

private:
    std::string mGameInfo;
    std::optional<nlohmann::json> mGameInfoJson;
    ISDKInterface* mSdk;
    std::atomic<bool> mIsPrintLog{false};
    engine::LuaTable mLuaSdkTable;
};

}  // namespace Qolibs
