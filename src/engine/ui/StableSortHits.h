#pragma once
// A stable sort for the lists of one pointer's hits, which are nearly always short: few graphics
// and raycasters lie under one point, and std::stable_sort asks the heap for a buffer at every
// call, which a per-frame cast then pays every frame. Short lists are sorted in place by
// insertion; longer ones go to std::stable_sort. Equal members keep their order either way.
#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {

template <class Iterator, class Less>
void StableSortHits(Iterator first, Iterator last, Less less) {
    constexpr auto kShort = 16;
    if (std::distance(first, last) > kShort) {
        std::stable_sort(first, last, less);
        return;
    }
    if (first == last) return;
    for (Iterator next = std::next(first); next != last; ++next) {
        auto member = std::move(*next);
        Iterator hole = next;
        while (hole != first && less(member, *std::prev(hole))) {
            *hole = std::move(*std::prev(hole));
            --hole;
        }
        *hole = std::move(member);
    }
}

}  // namespace engine
