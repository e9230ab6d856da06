#pragma once
// Waits measured on the engine's monotonic clock, so that tests on its virtual time decide when
// a countdown or a time-out ends while the waiting thread keeps polling in short real steps.
#include <functional>
#include <stop_token>

namespace Qolibs {

class MonotonicWait {
public:
    // True as soon as `done` answers true; false once `seconds` have passed on the monotonic
    // clock or a stop is requested on `stop`.
    static bool Until(double seconds, const std::function<bool()>& done, std::stop_token stop = {});
    // As Until, with the end given as a reading of the monotonic clock.
    static bool UntilDeadline(double deadline, const std::function<bool()>& done, std::stop_token stop = {});
    // Until that reading, whatever happens meanwhile.
    static void DelayUntil(double deadline);
};

}  // namespace Qolibs
