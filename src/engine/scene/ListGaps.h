#pragma once
// Closing up the gaps of a list whose members know their place by a number: the member at index i
// of the list has number first + i, and a member that left leaves nullptr behind. The members of
// the longest run without a gap keep their numbers (the list's first number moves instead), so
// gaps at either end, or around one long run, are closed without telling those members anything:
// a list emptied in the order it was filled renumbers next to nobody. Every other member is told
// its new number.
#include <cstddef>
#include <vector>

namespace engine {

// Returns the list's new first number; renumber(member, number) is called for each member whose
// number changes.
template <class T, class Renumber>
std::size_t CloseGaps(std::vector<T*>& list, std::size_t first, Renumber&& renumber) {
    std::size_t runStart = 0;
    std::size_t runLength = 0;
    std::size_t membersBeforeRun = 0;
    std::size_t members = 0;
    for (std::size_t i = 0; i < list.size();) {
        if (list[i] == nullptr) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < list.size() && list[end] != nullptr) ++end;
        if (end - i > runLength) {
            runStart = i;
            runLength = end - i;
            membersBeforeRun = members;
        }
        members += end - i;
        i = end;
    }
    const std::size_t newFirst = first + runStart - membersBeforeRun;
    std::size_t at = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        T* member = list[i];
        if (member == nullptr) continue;
        if (i < runStart || i >= runStart + runLength) renumber(*member, newFirst + at);
        list[at++] = member;
    }
    list.resize(at);
    return newFirst;
}

}  // namespace engine
