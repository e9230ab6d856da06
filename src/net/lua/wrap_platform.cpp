// The platform facade and the desktop's message handler as the scripts reach them by name.
#include <optional>
#include <string>

#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "net/lua/wrap_platform.h"
#include "net/platform/SDKManager.h"
#include "net/platform/SDKMsgHandler.h"

namespace Qolibs {

// Registers the facade together with the speech, sound and cloud classes, so one call is enough
// for those. RegisterWebLua is not among the functions called here.
void RegisterPlatformLua() {
    const engine::LuaModuleScope scope("qo_net");
    engine::LuaRegistry::Instance().OnDemand([] {
        // These run inside the callback, so the classes are registered only once the registry
        // invokes it. RegisterCloudLua in turn calls OnDemand, so the registry has to accept a new
        // entry while a callback is running. It also opens its own module scope and so does not
        // rely on the one above still being open.
        RegisterSpeechLua();
        RegisterWavLua();
        RegisterCloudLua();
        using M = SDKManager;
        // The quoted names are what scripts use: renaming a C++ method is harmless to them as long
        // as its string stays. Most entries bind the member directly. Lambdas appear where a type
        // needs converting: JSON becomes text, an optional argument may be left out, and a
        // script's object handle becomes a transform. LuaSdkTable and IsPrintLog have a setter and
        // can be assigned, while Ins is given only a getter.
        engine::LuaRegistry::Instance()
            .Class<SDKManager>("Qolibs.SDKManager")
            .StaticProperty("Ins", [] { return &SDKManager::Ins(); })
            .Property("LuaSdkTable", &M::LuaSdkTable, &M::SetLuaSdkTable)
            .Property("IsPrintLog", &M::IsPrintLog, &M::SetIsPrintLog)
            .Method("Init", &M::Init)
            .Method("AddLoopEnable", &M::AddLoopEnable)
            .Method("GetGameInfo", &M::GetGameInfo)
            // JSON objects reach the scripts as their text; nil while there is none.
            .Method("GetGameInfoJson",
                    [](M* m) -> std::optional<std::string> {
                        // Kept in a local so that the test and the dump see the same value, with
                        // one call to the manager. GetSdkInfoJson below has no such test, because
                        // it dumps its result directly and so has no nil case.
                        const auto json = m->GetGameInfoJson();
                        // The optional is spelled out because a plain string and nullopt have no
                        // common type for the conditional operator.
                        return json ? std::optional<std::string>(json->dump()) : std::nullopt;
                    })
            .Method("GetSdkInfo", &M::GetSdkInfo)
            .Method("GetSdkInfoJson", [](M* m, const std::string& data) { return m->GetSdkInfoJson(data).dump(); })
            .Method("GetFreeDiskSpaceMB",
                    [](M* m, std::optional<std::string> data) { return m->GetFreeDiskSpaceMB(data.value_or("")); })
            .Method("SetXunFeiAudioDir", &M::SetXunFeiAudioDir)
            .Method("GetIsHarmonyOs", &M::GetIsHarmonyOs)
            .Method("GetHarmonyVersion", &M::GetHarmonyVersion)
            .Method("GetIsSimulator", &M::GetIsSimulator)
            .Method("GetMemorySize", &M::GetMemorySize)
            .Method("LaunchUrlDetail", &M::LaunchUrlDetail)
            .Method("EngineInitFinish", &M::EngineInitFinish)
            .Method("AndroidNotchInfo", &M::AndroidNotchInfo)
            .Method("AndroidRealMetrics", &M::AndroidRealMetrics)
            .Method("RestartApplication", &M::RestartApplication)
            .Method("CloseApplication", &M::CloseApplication)
            .Method("Copy", &M::Copy)
            .Method("Paste", &M::Paste)
            .Method("GetUniqueId", &M::GetUniqueId)
            .Method("GetHeadphoneState", &M::GetHeadphoneState)
            .Method("GetCpuName", &M::GetCpuName)
            .Method("SetGameStartTime", &M::SetGameStartTime)
            .Method("GetGameDeltaTime", &M::GetGameDeltaTime)
            .Method("GetChannelData", &M::GetChannelData)
            .Method("Login", &M::Login)
            .Method("DestroyAccount", &M::DestroyAccount)
            .Method("SwitchAccount", &M::SwitchAccount)
            .Method("Logout", &M::Logout)
            .Method("NotifyCreateRoleSuc", &M::NotifyCreateRoleSuc)
            .Method("NotifyLoginServerSuc", &M::NotifyLoginServerSuc)
            .Method("NotifyRoleLvlUpSuc", &M::NotifyRoleLvlUpSuc)
            .Method("NotifyCommonSuc", &M::NotifyCommonSuc)
            .Method("ForeignNotifyCommonSuc", &M::ForeignNotifyCommonSuc)
            .Method("GetIsBranch", &M::GetIsBranch)
            .Method("Pay", &M::Pay)
            .Method("GetSdkButtonEnable", &M::GetSdkButtonEnable)
            .Method("HasUserCenter", &M::HasUserCenter)
            .Method("OpenSdkUserUI", &M::OpenSdkUserUI)
            .Method("CheckSdkAuthorize", &M::CheckSdkAuthorize)
            .Method("Share", &M::Share)
            .Method("JumpBrowserWebView", &M::JumpBrowserWebView)
            .Method("OpenSDKUIBrowser", &M::OpenSDKUIBrowser)
            .Method("OpenWebView",
                    [](M* m, const std::string& data, engine::LuaGameObject* parent) {
                        // Two separate cases lead to null: the script passed no parent, or the
                        // handle it passed no longer yields an object. Both must be ruled out
                        // before transform() is called.
                        engine::GameObject* object = parent != nullptr ? parent->get() : nullptr;
                        // Without a usable parent the web view is still requested, with a null
                        // transform, so OpenWebView has to accept null. A script therefore gets no
                        // error for a parent whose object is gone.
                        m->OpenWebView(data, object != nullptr ? &object->transform() : nullptr);
                    })
            .Method("HideWebView", &M::HideWebView)
            .Method("CloseWebView", &M::CloseWebView)
            .Method("GetIsShowJoinQQGroup", &M::GetIsShowJoinQQGroup)
            .Method("GetJoinQQGroup", &M::GetJoinQQGroup)
            .Method("GetDevicePushToken", &M::GetDevicePushToken)
            .Method("CheckPermission", &M::CheckPermission)
            .Method("CheckAndRequestPermission", &M::CheckAndRequestPermission)
            .Method("ReachAchievement", &M::ReachAchievement)
            .Method("RequestAppScore", &M::RequestAppScore)
            .Method("RegisterXunfeiLuaFunc", &M::RegisterXunfeiLuaFunc)
            .Method("StartSpeechRecognizer", &M::StartSpeechRecognizer)
            .Method("StopSpeechRecognizer", &M::StopSpeechRecognizer)
            .Method("CancelSpeechRecognizer", &M::CancelSpeechRecognizer);
    });
}

}  // namespace Qolibs
