#include "core/launch/ChannelStarter.h"

namespace Qolibs {

void ChannelStarter::Init(const std::function<void()>& callBackFun) {
    if (callBackFun) callBackFun();
}

}  // namespace Qolibs
