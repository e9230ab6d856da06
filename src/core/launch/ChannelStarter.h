#pragma once
#include <functional>

// The platform interface; its implementations live in the network library, which installs the
// platform services.
class ISDKInterface;

namespace Qolibs {

// The channel's start-up hook; our channels need no preparation, so it continues at once.
class ChannelStarter {
public:
    static void Init(const std::function<void()>& callBackFun);
    // The channel's Android implementation of the platform interface, on every platform; its
    // operations reach the channel SDK through the Java bridge, which only an Android run starts.
    // nullptr (logged once) when no platform services are installed.
    static ISDKInterface* GetChannelSdk();
};

}  // namespace Qolibs
