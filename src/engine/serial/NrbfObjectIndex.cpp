#include "engine/serial/NrbfObjectIndex.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/serial/NrbfException.h"

namespace engine {
namespace {

// A table of up to two slots per id takes no more room than the sorted pairs it replaces.
constexpr std::int64_t kSlotsPerId = 2;

std::int64_t Magnitude(std::int32_t id) { return id < 0 ? -std::int64_t{id} : id; }

}  // namespace

void NrbfObjectIndex::Seal() {
    if (FillTable()) {
        mIds = decltype(mIds)();  // a move, which gives the room back; `= {}` would keep it
        return;
    }
    mIds.shrink_to_fit();
    std::sort(mIds.begin(), mIds.end());
    const auto twice = std::adjacent_find(mIds.begin(), mIds.end(), [](const auto& a, const auto& b) { return a.first == b.first; });
    if (twice != mIds.end()) throw NrbfException("object id " + std::to_string(twice->first) + " is not unique");
}

bool NrbfObjectIndex::FillTable() {
    if (mIds.empty()) return false;
    std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
    std::int64_t highest = 0;
    for (const auto& [id, place] : mIds) {
        if (place >= kNegative) return false;
        lowest = std::min(lowest, Magnitude(id));
        highest = std::max(highest, Magnitude(id));
    }
    const std::int64_t span = highest - lowest + 1;
    if (span > kSlotsPerId * static_cast<std::int64_t>(mIds.size())) return false;
    mLowest = lowest;
    mTable.assign(static_cast<std::size_t>(span), 0);
    for (const auto& [id, place] : mIds) {
        std::uint32_t& slot = mTable[static_cast<std::size_t>(Magnitude(id) - mLowest)];
        if (slot != 0) {
            // The same id twice, or an id and its negation: the sorted pairs tell them apart.
            mTable = decltype(mTable)();
            return false;
        }
        slot = place | (id < 0 ? kNegative : 0);
    }
    return true;
}

std::uint32_t NrbfObjectIndex::Search(std::int64_t id) const {
    if (id < std::numeric_limits<std::int32_t>::min() || id > std::numeric_limits<std::int32_t>::max()) return 0;
    const auto found = std::lower_bound(mIds.begin(), mIds.end(), std::pair{static_cast<std::int32_t>(id), std::uint32_t{0}});
    return found == mIds.end() || found->first != id ? 0 : found->second;
}

}  // namespace engine
