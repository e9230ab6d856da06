#include "net/NetServices.h"

#include "core/config/Settings.h"
#include "core/launch/QuitTeardown.h"
#include "engine/net/TlsSettings.h"
#include "net/platform/SDKManager.h"
#include "net/socket/SocketMessageCenter.h"
#include "net/socket/SocketProxy.h"
#include "net/web/WebReportUtil.h"
#ifndef QO_NO_JVM
#include "net/platform/JavaVm.h"
#endif

namespace Qolibs {

void NetServices::InitSdk() { SDKManager::Ins().Init(); }
void NetServices::AddSdkLoop() { SDKManager::Ins().AddLoopEnable(); }
engine::LuaTable NetServices::LuaSdkTable() { return SDKManager::Ins().LuaSdkTable(); }
void NetServices::ReportStep(CLIENT_REPORT_STEP step) { WebReportUtil::ReportStep(step); }
void NetServices::ReportSplashLog() { WebReportUtil::ReportSplashLog(); }
std::string NetServices::AndroidNotchInfo() { return SDKManager::Ins().AndroidNotchInfo(); }
std::string NetServices::AndroidRealMetrics() { return SDKManager::Ins().AndroidRealMetrics(); }
void NetServices::CopyText(const std::string& text) { SDKManager::Ins().Copy(text); }
std::string NetServices::PasteText() { return SDKManager::Ins().Paste(); }
std::string NetServices::GameDeltaTime() { return SDKManager::Ins().GetGameDeltaTime(); }

void NetServices::InstallForCore() {
    const Settings& settings = Settings::Instance();
    engine::TlsSettings::SetCaFile(settings.WebCaFile());
#ifndef QO_NO_JVM
    JavaVm::Configure({settings.AndroidClassPath(),
                       {{"qo.gameInfo", settings.AndroidGameInfo()}, {"qo.sdkInfo", settings.AndroidSdkInfo()}},
                       settings.AndroidJvmLibrary()});
#endif
    static NetServices services;
    IPlatformServices::Install(&services);
    QuitTeardown::Instance().Register("game-server connection", [] {
        if (SocketMessageCenter* center = SocketMessageCenter::Installed()) center->ClearAllMessageHandlers();
        SocketProxy::CloseSocket();
        // The connection's thread goes before the scene it hands messages to.
        SocketProxy::JoinClosedSocket();
    });
}

}  // namespace Qolibs
