#pragma once
#include "core/launch/IPlatformServices.h"

namespace Qolibs {

// This library's services for the launch: the platform facade and its message object, the
// platform's tick, the scripts' SDK table, clipboard and device answers, the start-up step
// reports and the log upload; and its quit step, the game-server connection's close.
class NetServices : public IPlatformServices {
public:
    void InitSdk() override;
    void AddSdkLoop() override;
    engine::LuaTable LuaSdkTable() override;
    void ReportStep(CLIENT_REPORT_STEP step) override;
    void ReportSplashLog() override;
    std::string AndroidNotchInfo() override;
    std::string AndroidRealMetrics() override;
    void CopyText(const std::string& text) override;
    std::string PasteText() override;
    std::string GameDeltaTime() override;

    // Applies the HTTPS and Java VM settings, installs the one instance behind IPlatformServices
    // and registers the quit step.
    static void InstallForCore();
};

}  // namespace Qolibs
