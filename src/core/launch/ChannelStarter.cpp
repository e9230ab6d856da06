#include "core/launch/ChannelStarter.h"

#include "core/launch/IPlatformServices.h"

namespace Qolibs {

void ChannelStarter::Init(const std::function<void()>& callBackFun) {
    if (callBackFun) callBackFun();
}

ISDKInterface* ChannelStarter::GetChannelSdk() {
    IPlatformServices* platform = IPlatformServices::Installed();
    return platform != nullptr ? platform->ChannelSdk() : nullptr;
}

}  // namespace Qolibs
