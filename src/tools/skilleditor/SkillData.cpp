/*
 * Puts a skill's timed entries in start order: the three-way comparison answers below 0 for an
 * earlier entry, which the stable sort reads as less-than.
 */
#include "tools/skilleditor/SkillData.h"

#include <algorithm>

namespace SkillEditor {

void SkillData::SrotTimeBase() {
    std::stable_sort(AllTimeData.begin(), AllTimeData.end(),
                     [](const auto& a, const auto& b) { return SortTimeBaseList(*a, *b) < 0; });
}

int SkillData::SortTimeBaseList(const TimeBase& a, const TimeBase& b) {
    if (a.StartTime > b.StartTime) return 1;
    if (a.StartTime < b.StartTime) return -1;
    return 0;
}

}  // namespace SkillEditor
