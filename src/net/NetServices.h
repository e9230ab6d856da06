#pragma once
#include "core/launch/IPlatformServices.h"

namespace Qolibs {

// This library's services for the launch: the platform facade and its message object, the
// platform's tick, the scripts' SDK table, clipboard and device answers, the start-up step
// reports and the log upload; the desktop's microphone from the settings; and its quit steps,
// the game-server connection's close, the desktop speech worker's stop and the wait for cloud
// storage transfers.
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
    ISDKInterface* ChannelSdk() override;

    // Applies the HTTPS, Java VM and microphone settings, makes the WAV reader the bundles'
    // audio-clip reader, installs the one instance behind IPlatformServices and registers the
    // quit steps.
    static void InstallForCore();
};

}  // namespace Qolibs
