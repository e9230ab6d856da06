/*
 * Compares elapsed seconds with a budget; before the first StartTime the elapsed time counts as 0,
 * so only a negative budget is exceeded.
 */
#include "core/runtime/CodeTimeChecker.h"

#include "engine/runtime/Clock.h"

namespace Qolibs {

void CodeTimeChecker::StartTime() { mOldTime = engine::MonotonicClock::Now(); }

bool CodeTimeChecker::CheckTime(float maxTime) const {
    const double elapsed = mOldTime ? engine::MonotonicClock::Now() - *mOldTime : 0.0;
    return elapsed > maxTime;
}

bool CodeTimeChecker::CheckTimeWithLog(float maxTime, bool, std::string_view,
                                       std::span<const engine::FormatArg>) const {
    return CheckTime(maxTime);
}

}  // namespace Qolibs
