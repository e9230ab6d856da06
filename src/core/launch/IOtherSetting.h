#pragma once
// The asset set-up the scripts ask for through Game.OtherSetting (asset loader, word filter,
// asset tools), provided by the client, the one place that links every library it sets up.
// Main thread.
#include <functional>
#include <string>

#include "core/launch/LaunchProvider.h"

namespace Qolibs {

class IOtherSetting : public LaunchProvider<IOtherSetting> {
public:
    static constexpr std::string_view kProvider = "asset set-up (OtherSetting)";

    virtual ~IOtherSetting() = default;
    // Calls `callBack` with whether the set-up succeeded.
    virtual void OtherSetting(const std::string& resSplitType, std::function<void(bool)> callBack) = 0;
};

}  // namespace Qolibs
