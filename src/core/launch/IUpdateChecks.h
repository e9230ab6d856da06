#pragma once
// The update checks of the launch's consistency step, provided by the resource library, which
// keeps the update signs and the loose-file update. Main thread.
#include <functional>

#include "core/launch/LaunchProvider.h"

namespace Qolibs {

class IUpdateChecks : public LaunchProvider<IUpdateChecks> {
public:
    static constexpr std::string_view kProvider = "update checks";

    virtual ~IUpdateChecks() = default;
    virtual void CheckAppUpdateSign() = 0;
    virtual void CheckCleanResSign() = 0;
    // Calls `finish` once the folders match the signs: at once, or after a roll-back.
    virtual void CheckStartUpMatchSign(std::function<void()> finish) = 0;
    // Whether the loose-file update runs.
    virtual void SetRunUpdate(bool isRunUpdate) = 0;
};

}  // namespace Qolibs
