#include "net/platform/WindowSDK.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "core/config/AssetSetting.h"
#include "core/log/Debuger.h"
#include "core/launch/DeviceInfoMgr.h"
#include "core/crypto/EncryptUtil.h"
#include "core/io/FileProxy.h"
#include "core/io/PathUtil.h"
#include "engine/runtime/AddressOpener.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Clipboard.h"
#include "engine/runtime/SystemInfo.h"
#include "net/platform/SDKMsgHandler.h"
#include "net/platform/WindowHelper.h"
#include "net/web/DircetionryExtension.h"

namespace Qolibs {
namespace {
constexpr std::int64_t kBytesPerMebibyte = 1048576;

// Answers go to the handler at once, on the calling thread; without a handler they are dropped.
template <class Operation>
void Answer(Operation operation, const std::string& msg) {
    if (SDKMsgHandler* handler = WindowHelper::SdkMsgHandler()) (handler->*operation)(msg);
}

float Number(const nlohmann::json& data, const char* key) {
    const nlohmann::json& value = data.at(key);
    return value.is_number_integer() ? static_cast<float>(value.get<std::int64_t>()) : value.get<float>();
}
}  // namespace

WindowSDK& WindowSDK::Instance() {
    static WindowSDK instance;
    return instance;
}

void WindowSDK::LaunchUrlDetail(const std::string& url) { engine::AddressOpener::Open(url); }

void WindowSDK::EngineInitFinish() { Answer(&SDKMsgHandler::AllInitFinish, ""); }

std::string WindowSDK::GetGameInfo() {
    const std::string path = PathUtil::GetStreamingAssetsPath(std::string(AssetSetting::PcInfoConfig));
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return "";
    return EncryptUtil::DecryptBytesToString(FileProxy::GetFileByte(path), AssetSetting::CommonKey());
}

std::string WindowSDK::AndroidNotchInfo() { return ""; }
std::string WindowSDK::AndroidRealMetrics() { return ""; }
void WindowSDK::RestartApplication() { CloseApplication(); }

void WindowSDK::CloseApplication() {
    if (!engine::Application::isEditor()) engine::Application::Quit();
}

void WindowSDK::Copy(const std::string& data) { engine::Clipboard::SetText(data); }
std::string WindowSDK::Paste() { return engine::Clipboard::Text(); }
std::string WindowSDK::GetUniqueId() { return DeviceInfoMgr::GetMac("ip4"); }
std::string WindowSDK::GetHeadphoneState() { return "0"; }
std::string WindowSDK::GetCpuName() { return engine::SystemInfo::processorType(); }
void WindowSDK::SetGameStartTime() {}
std::string WindowSDK::GetGameDeltaTime() { return "0"; }

std::int64_t WindowSDK::GetFreeDiskSpaceMB(const std::string&) {
    try {
        const std::filesystem::path root = std::filesystem::path(engine::Application::dataPath()).root_path();
        std::error_code ec;
        if (root.empty() || !std::filesystem::exists(root, ec)) return -1;
        return static_cast<std::int64_t>(std::filesystem::space(root).free) / kBytesPerMebibyte;
    } catch (const std::exception&) {
        Debuger::Warning("找不到该磁盘信息");
        return -1;
    }
}

std::string WindowSDK::GetChannelData(const std::string&) { return ""; }

void WindowSDK::Login(const std::string&) {
    DircetionryExtension::TextDictionary answer;
    answer.Add("token", "");
    answer.Add("userId", "");
    answer.Add("authorToken", "");
    Answer(&SDKMsgHandler::OnLogin, DircetionryExtension::DicToJson(answer));
}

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

void WindowSDK::JumpBrowserWebView(const std::string& data) {
    engine::AddressOpener::Open(nlohmann::json::parse(data).at("webUrl").get<std::string>());
}

void WindowSDK::OpenSDKUIBrowser(const std::string& data) { JumpBrowserWebView(data); }

void WindowSDK::OpenWebView(const std::string& data, engine::Transform* parent) {
    const nlohmann::json view = nlohmann::json::parse(data);
    const std::string webId = view.at("webId").get<std::string>();
    // The desktop shows no embedded view, but a view without an address is still malformed.
    view.at("webUrl").get<std::string>();
    WindowHelper::OpenBrowser(webId, parent, Number(view, "posX"), Number(view, "posY"), Number(view, "width"),
                              Number(view, "height"));
}

void WindowSDK::HideWebView(const std::string& data) { CloseWebView(data); }

void WindowSDK::CloseWebView(const std::string& data) {
    const std::string ids = nlohmann::json::parse(data).at("webIdList").get<std::string>();
    for (std::size_t start = 0; start <= ids.size();) {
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
void WindowSDK::RegisterXunfeiLuaFunc() {}
void WindowSDK::SetXunFeiAudioDir(const std::string& data) { mXunFeiAudioDir = data; }
void WindowSDK::StartSpeechRecognizer(const std::string&, const std::string&, const std::string&, const std::string&,
                                      const std::string&, const std::string&, const std::string&) {}
void WindowSDK::StopSpeechRecognizer(const std::string&) {}
void WindowSDK::CancelSpeechRecognizer(const std::string&) {}
void WindowSDK::Tick(float) {}

}  // namespace Qolibs
