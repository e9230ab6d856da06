// Numbered stopwatches over a virtual monotonic clock.
#include "core/runtime/TimerStopwatchUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../LogCapture.h"
#include "engine/runtime/Clock.h"

namespace {

using Qolibs::TimerStopwatchUtil;

class TimerStopwatchUtilTest : public ::testing::Test {
protected:
    // The virtual clock moves only through Advance, which makes elapsed times exact. The switch is
    // global, so TearDown must turn it off again for other tests.
    void SetUp() override { engine::MonotonicClock::UseVirtual(true); }
    void TearDown() override { engine::MonotonicClock::UseVirtual(false); }

    // The stopwatch reports through the error log, results and complaints alike, so the texts of
    // the Error lines in order are its whole output.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : logs.Lines()) {
            if (line.type == engine::LogType::Error) errors.push_back(line.text);
        }
        return errors;
    }

    qotest::LogCapture logs;
};

TEST_F(TimerStopwatchUtilTest, StopReportsTheElapsedSecondsAsAnExactDecimal) {
    // The value 0.0000001 guards against exponent notation, and 0 and 2 against a trailing decimal
    // point. Index 3 is reused for each case, which works only if StopSW removes the stopwatch;
    // otherwise the next StartSW would log an extra error.
    const struct {
        double elapsed;
        const char* seconds;
    } cases[] = {{1.25, "1.25"}, {0, "0"}, {2, "2"}, {0.0000001, "0.0000001"}, {61.5, "61.5"}};
    for (const auto& c : cases) {
        TimerStopwatchUtil::StartSW(3);
        engine::MonotonicClock::Advance(c.elapsed);
        TimerStopwatchUtil::StopSW(3, "load");
    }
    std::vector<std::string> expected;
    for (const auto& c : cases) expected.push_back(std::string("结束3段计时 : 用时:") + c.seconds + "(s)  --pc  load");
    EXPECT_EQ(Errors(), expected);
}

TEST_F(TimerStopwatchUtilTest, ASecondStartKeepsTheFirstAndASecondStopFindsNothing) {
    TimerStopwatchUtil::StartSW(7);
    engine::MonotonicClock::Advance(1);
    TimerStopwatchUtil::StartSW(7);
    // The total is 1 + 0.5 = 1.5 seconds from the first start. Had the second StartSW restarted
    // the stopwatch, the report would say 0.5.
    engine::MonotonicClock::Advance(0.5);
    TimerStopwatchUtil::StopSW(7, "");
    TimerStopwatchUtil::StopSW(7, "");
    EXPECT_EQ(Errors(), (std::vector<std::string>{"已经存在:7的计时任务", "结束7段计时 : 用时:1.5(s)  --pc  ",
                                                  "没有添加7段的计时器"}));
}

TEST_F(TimerStopwatchUtilTest, StopwatchesOfDifferentIndexesRunSideBySide) {
    TimerStopwatchUtil::StartSW(1);
    engine::MonotonicClock::Advance(1);
    // Index 1 runs through both advances, 1 + 2 = 3 seconds, and index -2 through the second
    // alone, 2 seconds. A negative index is a key like the others.
    TimerStopwatchUtil::StartSW(-2);
    engine::MonotonicClock::Advance(2);
    TimerStopwatchUtil::StopSW(1, "a");
    TimerStopwatchUtil::StopSW(-2, "b");
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"结束1段计时 : 用时:3(s)  --pc  a", "结束-2段计时 : 用时:2(s)  --pc  b"}));
}

}  // namespace
