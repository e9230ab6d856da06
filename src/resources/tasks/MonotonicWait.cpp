/*
 * Polls a condition, a stop request and a deadline in turn, sleeping at most 2 milliseconds
 * between rounds. With 5 milliseconds left it sleeps about 2, 2 and 1, so the last sleep is cut to
 * fit the deadline.
 */
#include "resources/tasks/MonotonicWait.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/runtime/Clock.h"

namespace Qolibs {

namespace {
constexpr double kPollSeconds = 0.002;
}

bool MonotonicWait::Until(double seconds, const std::function<bool()>& done, std::stop_token stop) {
    return UntilDeadline(engine::MonotonicClock::Now() + seconds, done, std::move(stop));
}

bool MonotonicWait::UntilDeadline(double deadline, const std::function<bool()>& done, std::stop_token stop) {
    for (;;) {
        // Asked first, so a condition already met wins over a passed deadline or a requested stop.
        if (done && done()) return true;
        if (stop.stop_requested()) return false;
        const double left = deadline - engine::MonotonicClock::Now();
        if (left <= 0) return false;
        // Real sleeps only: under virtual time the test moves the clock, not this thread.
        std::this_thread::sleep_for(std::chrono::duration<double>(std::min(left, kPollSeconds)));
    }
}

void MonotonicWait::DelayUntil(double deadline) { UntilDeadline(deadline, nullptr); }

}  // namespace Qolibs
