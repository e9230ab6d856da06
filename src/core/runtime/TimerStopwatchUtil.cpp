/*
 * Keeps the start reading of each numbered stopwatch in a shared map until its stop removes it,
 * after which the index can be used again. Starting a running index logs an error and keeps the
 * first reading; stopping an unknown one only logs an error. Elapsed time is rounded to whole
 * ticks and then printed with integer arithmetic, so no binary fractions show up in the text.
 */
#include "core/runtime/TimerStopwatchUtil.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/text/CompositeFormat.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Debug.h"

namespace Qolibs {

std::map<int, double> TimerStopwatchUtil::sws;

namespace {

// Stopwatch ticks are 100 ns: seven decimal places of a second.
constexpr std::uint64_t kFrequency = 10'000'000;
constexpr std::size_t kFractionDigits = 7;

// Ticks over the frequency as an exact decimal without trailing zeros ("1.25", "0").
std::string Seconds(std::uint64_t ticks) {
    std::string text = std::to_string(ticks / kFrequency);
    std::string fraction = std::to_string(ticks % kFrequency);
    // Restores the leading zeros that the remainder lost: 10,500,000 ticks leave 500000, padded to
    // "0500000" and trimmed to "05", which gives "1.05". The remainder has at most seven digits,
    // so the subtraction cannot wrap.
    fraction.insert(0, kFractionDigits - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

}  // namespace

void TimerStopwatchUtil::StartSW(int index) {
    if (sws.contains(index)) {
        engine::Debug::LogError("已经存在:" + std::to_string(index) + "的计时任务");
        return;
    }
    sws.emplace(index, engine::MonotonicClock::Now());
}

void TimerStopwatchUtil::StopSW(int index, const std::string& note) {
    const auto found = sws.find(index);
    if (found == sws.end()) {
        const engine::FormatArg args[] = {engine::MakeFormatArg(index)};
        engine::Debug::LogError(CompositeFormat::Format("没有添加{0}段的计时器", args));
        return;
    }
    const double elapsed = engine::MonotonicClock::Now() - found->second;
    sws.erase(found);
    const auto ticks = static_cast<std::uint64_t>(std::llround(elapsed * static_cast<double>(kFrequency)));
    const engine::FormatArg args[] = {engine::MakeFormatArg(index), engine::MakeFormatArg(Seconds(ticks)), engine::MakeFormatArg(note)};
    engine::Debug::LogError(CompositeFormat::Format("结束{0}段计时 : 用时:{1}(s)  --pc  {2}", args));
}

}  // namespace Qolibs
