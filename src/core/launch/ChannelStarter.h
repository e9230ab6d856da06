#pragma once
#include <functional>

namespace Qolibs {

// The channel's start-up hook; our channels need no preparation, so it continues at once.
class ChannelStarter {
public:
    static void Init(const std::function<void()>& callBackFun);
};

}  // namespace Qolibs
