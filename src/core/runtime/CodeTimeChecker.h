#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "engine/text/FormatArg.h"

namespace Qolibs {

// A stopwatch for per-frame time budgets, on the monotonic clock.
class CodeTimeChecker {
public:
    void StartTime();
    // True when strictly more than maxTime seconds have passed since StartTime.
    bool CheckTime(float maxTime) const;
    // Same result as CheckTime; writes nothing.
    bool CheckTimeWithLog(float maxTime, bool forceOutput, std::string_view format,
                          std::span<const engine::FormatArg> args) const;

private:
    std::optional<double> mOldTime;  // start of the running stopwatch; empty while stopped
};

}  // namespace Qolibs
