#include "net/NetServices.h"

#include "core/LaunchSeams.h"
#include "core/config/Settings.h"
#include "net/platform/SDKManager.h"
#include "engine/net/TlsSettings.h"
#include "net/web/WebReportUtil.h"
#ifndef QO_NO_JVM
#include "net/platform/JavaVm.h"
#endif

namespace Qolibs {

void NetServices::InstallForCore() {
    const Settings& settings = Settings::Instance();
    engine::TlsSettings::SetCaFile(settings.WebCaFile());
#ifndef QO_NO_JVM
    JavaVm::Configure({settings.AndroidClassPath(),
                       {{"qo.gameInfo", settings.AndroidGameInfo()}, {"qo.sdkInfo", settings.AndroidSdkInfo()}},
                       settings.AndroidJvmLibrary()});
#endif

    LaunchSeams& seams = LaunchSeams::Instance();
    seams.initSdk = [] { SDKManager::Ins().Init(); };
    seams.addSdkLoop = [] { SDKManager::Ins().AddLoopEnable(); };
    seams.luaSdkTable = [] { return SDKManager::Ins().LuaSdkTable(); };
    seams.androidNotchInfo = [] { return SDKManager::Ins().AndroidNotchInfo(); };
    seams.androidRealMetrics = [] { return SDKManager::Ins().AndroidRealMetrics(); };
    seams.gameDeltaTime = [] { return SDKManager::Ins().GetGameDeltaTime(); };
    seams.copyText = [](const std::string& text) { SDKManager::Ins().Copy(text); };
    seams.pasteText = [] { return SDKManager::Ins().Paste(); };
    seams.reportStep = [](int step) { WebReportUtil::ReportStep(static_cast<CLIENT_REPORT_STEP>(step)); };
    seams.reportSplashLog = [] { WebReportUtil::ReportSplashLog(); };
}

}  // namespace Qolibs
