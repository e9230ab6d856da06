/*
 * Keeps the entries sorted by item index in one vector and starts every lookup, insertion and
 * removal from LowerBound. That tries the cheapest answers first: the two ends, then the slot an
 * unbroken run would give, then bisection. Insertion and removal move entries, so a pointer got
 * from find must not be kept across them.
 */
#include "ui/list/ShownCells.h"

#include <algorithm>
#include <cstdint>

namespace Qolibs {

std::vector<ShownCells::Entry>::const_iterator ShownCells::LowerBound(int index) const {
    if (mEntries.empty() || index > mEntries.back().first) return mEntries.end();
    if (index <= mEntries.front().first) return mEntries.begin();
    // Where one unbroken run of indices would put it.
    const std::int64_t guess = std::int64_t{index} - mEntries.front().first;
    // With entries 5, 6, 7, 9, index 7 gives guess 2 and hits, while 8 gives guess 3, finds 9
    // there and falls through to bisection.
    if (guess >= 0 && guess < std::ssize(mEntries) && mEntries[static_cast<size_t>(guess)].first == index) {
        return mEntries.begin() + guess;
    }
    return std::lower_bound(mEntries.begin(), mEntries.end(), index,
                            [](const Entry& entry, int wanted) { return entry.first < wanted; });
}

const engine::Weak<ItemRender>* ShownCells::find(int index) const {
    const auto found = LowerBound(index);
    return found != mEntries.end() && found->first == index ? &found->second : nullptr;
}

void ShownCells::emplace(int index, ItemRender* cell) {
    mEntries.emplace(LowerBound(index), index, cell);
}

void ShownCells::erase(int index) {
    const auto found = LowerBound(index);
    if (found != mEntries.end() && found->first == index) mEntries.erase(found);
}

int ShownCells::FirstMissing(int from, int to) const {
    auto it = LowerBound(from);
    if (it == mEntries.end() || it->first != from) return from;
    // The entries from here on, when they are one unbroken run, hold every index up to the last.
    if (std::int64_t{mEntries.back().first} - from == std::distance(it, mEntries.end()) - 1) {
        // From 7 with entries 5 to 9, 9 - 7 equals the three remaining entries less one, so the
        // answer is min(9, to) + 1 without a walk.
        return std::min(mEntries.back().first, to) + 1;
    }
    int index = from;
    for (; it != mEntries.end() && it->first == index && index <= to; ++it) ++index;
    return index;
}

void ShownCells::TakeOutside(int first, int last, std::vector<engine::Weak<ItemRender>>& out) {
    const auto from = LowerBound(first);
    // Searching from `from` on keeps `to` from landing before it, even when `last` is below
    // `first`.
    const auto to = std::upper_bound(from, mEntries.cend(), last,
                                     [](int wanted, const Entry& entry) { return wanted < entry.first; });
    const auto kept = std::distance(mEntries.cbegin(), from);
    const auto keptEnd = std::distance(mEntries.cbegin(), to);
    for (auto it = mEntries.begin(); it != mEntries.begin() + kept; ++it) out.push_back(std::move(it->second));
    for (auto it = mEntries.begin() + keptEnd; it != mEntries.end(); ++it) out.push_back(std::move(it->second));
    // The tail goes first, since erasing the head would shift keptEnd.
    mEntries.erase(mEntries.begin() + keptEnd, mEntries.end());
    mEntries.erase(mEntries.begin(), mEntries.begin() + kept);
}

}  // namespace Qolibs
