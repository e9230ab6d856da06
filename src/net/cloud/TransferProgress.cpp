#include "net/cloud/TransferProgress.h"

namespace Qolibs {

std::optional<std::int64_t> TransferProgress::Next(std::uint64_t completed, std::uint64_t total) {
    // completed × 100 would overflow only beyond 184 PB; the division keeps the total's range.
    const auto percent = total == 0 ? 0 : static_cast<std::int64_t>(completed * 100 / total);
    if (percent == mLast) return std::nullopt;
    mLast = percent;
    return percent;
}

}  // namespace Qolibs
