#pragma once
// Numbered stopwatches on the monotonic clock for ad-hoc timing; a stop reports the elapsed
// seconds as an engine error line, so that it stands out in any log.
#include <map>
#include <string>

namespace Qolibs {

class TimerStopwatchUtil {
public:
    static void StartSW(int index);
    static void StopSW(int index, const std::string& note);

private:
    // Start readings of the monotonic clock, in seconds, by index.
    static std::map<int, double> sws;
};

}  // namespace Qolibs
