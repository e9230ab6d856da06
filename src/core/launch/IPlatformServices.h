#pragma once
// The platform services the launch and the core's tools use, provided by the network library
// (the platform facade, its implementations and the web reports). Main thread.
#include <string>

#include "core/launch/CLIENT_REPORT_STEP.h"
#include "core/launch/LaunchProvider.h"
#include "engine/lua/LuaTable.h"

class ISDKInterface;

namespace Qolibs {

class IPlatformServices : public LaunchProvider<IPlatformServices> {
public:
    static constexpr std::string_view kProvider = "platform services";

    virtual ~IPlatformServices() = default;
    // The platform facade and its message object "SDKMsg".
    virtual void InitSdk() = 0;
    // The platform implementation's tick on the tick list.
    virtual void AddSdkLoop() = 0;
    // The scripts' SDK table; invalid until the scripts set it.
    virtual engine::LuaTable LuaSdkTable() = 0;
    // The numbered start-up step report, and the log upload of a stalled start-up.
    virtual void ReportStep(CLIENT_REPORT_STEP step) = 0;
    virtual void ReportSplashLog() = 0;
    // The platform's display-notch text and real display metrics, "" where it has none.
    virtual std::string AndroidNotchInfo() = 0;
    virtual std::string AndroidRealMetrics() = 0;
    virtual void CopyText(const std::string& text) = 0;
    virtual std::string PasteText() = 0;
    // The platform's cold-start time, as text.
    virtual std::string GameDeltaTime() = 0;
    // The channel's Android implementation of the platform interface.
    virtual ISDKInterface* ChannelSdk() = 0;
};

}  // namespace Qolibs
