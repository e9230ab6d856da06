#include "net/platform/AndroidSDK.h"

#include "net/platform/AndroidHelper.h"

namespace Qolibs {

AndroidSDK& AndroidSDK::Instance() {
    static AndroidSDK instance;
    return instance;
}

void AndroidSDK::LaunchUrlDetail(const std::string& url) {
    AndroidHelper::Call("launchUrlDetail", {url});
}

void AndroidSDK::EngineInitFinish() {
    AndroidHelper::Call("engineInitFinish", {std::string()});
}

std::string AndroidSDK::GetGameInfo() {
    return AndroidHelper::CallWithReturn("getGameInfo", {std::string()});
}

std::string AndroidSDK::AndroidNotchInfo() {
    return AndroidHelper::CallWithReturn("androidNotchInfo", {std::string()});
}

std::string AndroidSDK::AndroidRealMetrics() {
    return AndroidHelper::CallWithReturn("androidRealMetrics", {std::string()});
}

void AndroidSDK::RestartApplication() {
    AndroidHelper::Call("restartApplication", {std::string()});
}

void AndroidSDK::CloseApplication() {
    AndroidHelper::Call("closeApplication", {std::string()});
}

void AndroidSDK::Copy(const std::string& data) {
    AndroidHelper::Call("copyTextToClipboard", {data});
}

std::string AndroidSDK::Paste() {
    return AndroidHelper::CallWithReturn("getTextFromClipboard", {std::string()});
}

std::string AndroidSDK::GetUniqueId() {
    return AndroidHelper::CallWithReturn("getUniqueId", {std::string()});
}

std::string AndroidSDK::GetHeadphoneState() {
    return AndroidHelper::CallWithReturn("getHeadphoneState", {std::string()});
}

std::string AndroidSDK::GetCpuName() {
    return AndroidHelper::CallWithReturn("getCpuName", {std::string()});
}

void AndroidSDK::SetGameStartTime() {
    AndroidHelper::Call("setGameStartTime", {std::string()});
}

std::string AndroidSDK::GetGameDeltaTime() {
    return AndroidHelper::CallWithReturn("getGameDeltaTime", {std::string()});
}

std::int64_t AndroidSDK::GetFreeDiskSpaceMB(const std::string& data) {
    return AndroidHelper::CallWithReturnLong("getFreeDiskSpaceMB", {data});
}

std::string AndroidSDK::GetChannelData(const std::string& data) {
    return AndroidHelper::CallWithReturn("getChannelData", {data});
}

void AndroidSDK::Login(const std::string& data) {
    AndroidHelper::Call("login", {data});
}

void AndroidSDK::DestroyAccount(const std::string& data) {
    AndroidHelper::Call("destroyAccount", {data});
}

void AndroidSDK::SwitchAccount(const std::string& data) {
    AndroidHelper::Call("switchAccount", {data});
}

void AndroidSDK::Logout(const std::string& data) {
    AndroidHelper::Call("logout", {data});
}

void AndroidSDK::NotifyCreateRoleSuc(const std::string& data) {
    AndroidHelper::Call("notifyCreateRoleSuc", {data});
}

void AndroidSDK::NotifyLoginServerSuc(const std::string& data) {
    AndroidHelper::Call("notifyLoginServerSuc", {data});
}

void AndroidSDK::NotifyRoleLvlUpSuc(const std::string& data) {
    AndroidHelper::Call("notifyRoleLvlUpSuc", {data});
}

void AndroidSDK::NotifyCommonSuc(const std::string& eventId, const std::string& eventName, const std::string& data) {
    AndroidHelper::Call("notifyCommonSuc", {eventId, eventName, data});
}

void AndroidSDK::ForeignNotifyCommonSuc(const std::string& eventToken, const std::string& eventName, const std::string& data) {
    AndroidHelper::Call("foreignNotifyCommonSuc", {eventToken, eventName, data});
}

std::string AndroidSDK::GetIsBranch(const std::string& data) {
    return AndroidHelper::CallWithReturn("getIsBranch", {data});
}

void AndroidSDK::Pay(const std::string& data) {
    AndroidHelper::Call("pay", {data});
}

std::string AndroidSDK::GetSdkButtonEnable(const std::string& data) {
    return AndroidHelper::CallWithReturn("getSdkButtonEnable", {data});
}

std::string AndroidSDK::HasUserCenter() {
    return AndroidHelper::CallWithReturn("hasUserCenter", {std::string()});
}

void AndroidSDK::OpenSdkUserUI(const std::string& data) {
    AndroidHelper::Call("openSdkUserUI", {data});
}

void AndroidSDK::CheckSdkAuthorize(const std::string& data) {
    AndroidHelper::Call("checkSdkAuthorize", {data});
}

void AndroidSDK::Share(const std::string& data) {
    AndroidHelper::Call("share", {data});
}

std::string AndroidSDK::GetSdkInfo(const std::string& data) {
    return AndroidHelper::CallWithReturn("getSdkInfo", {data});
}

void AndroidSDK::JumpBrowserWebView(const std::string& data) {
    AndroidHelper::Call("jumpBrowserWebView", {data});
}

void AndroidSDK::OpenSDKUIBrowser(const std::string& data) {
    AndroidHelper::Call("openSDKUIBrowser", {data});
}

void AndroidSDK::OpenWebView(const std::string& data, engine::Transform*) {
    // The parent transform stays on the client side.
    AndroidHelper::Call("openWebView", {data});
}

void AndroidSDK::HideWebView(const std::string& data) {
    AndroidHelper::Call("hideWebView", {data});
}

void AndroidSDK::CloseWebView(const std::string& data) {
    AndroidHelper::Call("closeWebView", {data});
}

std::string AndroidSDK::GetIsShowJoinQQGroup() {
    return AndroidHelper::CallWithReturn("getIsShowJoinQQGroup", {std::string()});
}

std::string AndroidSDK::GetJoinQQGroup() {
    return AndroidHelper::CallWithReturn("getJoinQQGroup", {std::string()});
}

std::string AndroidSDK::GetDevicePushToken() {
    return "";
}

bool AndroidSDK::CheckPermission(const std::string& permission) {
    return AndroidHelper::CallWithReturnBool("checkPermission", {permission});
}

void AndroidSDK::CheckAndRequestPermission(const std::string& permission, const std::string& strTitle, const std::string& strMsg, const std::string& strOk, const std::string& strCancel, const std::string& successTip, const std::string& failTip) {
    AndroidHelper::Call("checkAndRequestPermission", {permission, strTitle, strMsg, strOk, strCancel, successTip, failTip});
}

void AndroidSDK::ReachAchievement(const std::string& achievementStep) {
    AndroidHelper::Call("reachAchievement", {achievementStep});
}

void AndroidSDK::RequestAppScore(const std::string& data) {
    AndroidHelper::Call("requestAppScore", {data});
}

void AndroidSDK::RegisterXunfeiLuaFunc() {
    AndroidHelper::Call("registerXunfeiLuaFunc", {"onXunFeiBeginHandler", "onXunFeiErrorHandler", "onXunFeiEndHandler",
                                              "onXunFeiResultHandler", "onXunFeiVolumeHandler", "onXunFeiEventHandler"});
}

void AndroidSDK::SetXunFeiAudioDir(const std::string& data) {
    AndroidHelper::Call("setXunFeiAudioPath", {data});
}

void AndroidSDK::StartSpeechRecognizer(const std::string& recordFileName, const std::string& speechTimes, const std::string& language, const std::string& sampleRate, const std::string& ptt, const std::string& vadBos, const std::string& vadEos) {
    AndroidHelper::Call("startSpeechRecognizer", {recordFileName, speechTimes, language, sampleRate, ptt, vadBos, vadEos});
}

void AndroidSDK::StopSpeechRecognizer(const std::string& data) {
    AndroidHelper::Call("stopSpeechRecognizer", {data});
}

void AndroidSDK::CancelSpeechRecognizer(const std::string& data) {
    AndroidHelper::Call("cancelSpeechRecognizer", {data});
}

std::vector<std::uint8_t> AndroidSDK::StartReadBytes(const std::string& path, std::int32_t offset, std::int32_t length) {
    return AndroidHelper::CallWithReturnBytes("startReadBytes", {path, offset, length});
}

void AndroidSDK::EndReadBytes(const std::string& path) { AndroidHelper::Call("endReadBytes", {path}); }

std::int64_t AndroidSDK::DoSeek(const std::string&, std::int64_t offset) {
    return AndroidHelper::CallWithReturnLong("doSeek", {offset});
}

}  // namespace Qolibs
