#pragma once
// Turns a transfer's byte counts into whole percentages, passing on only changes: the first value
// passed on is the first that differs from 0. A total of 0 gives 0, so it passes nothing on.
// 64-bit throughout, so totals beyond 4 GiB count right. One transfer's worker uses it.
#include <cstdint>
#include <optional>

namespace Qolibs {

class TransferProgress {
public:
    // The percentage to pass on, or none when it did not change.
    std::optional<std::int64_t> Next(std::uint64_t completed, std::uint64_t total);

private:
    std::int64_t mLast = 0;
};

}  // namespace Qolibs
