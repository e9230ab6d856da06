#pragma once
// One skill's timing record: its base values and its timed entries. Entries are shared with the
// panels' cells that edit them, so a cell's save lands in the record. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "tools/skilleditor/TimeBase.h"

namespace SkillEditor {

class SkillData {
public:
    std::int32_t AnimatType = 0;
    float EndTime = 0;
    // 0 keeps the caster in place; above 0 is the distance it moves towards the target.
    std::int32_t TargetDis = 0;
    std::int32_t DisplayOtherHeroType = 0;
    std::int32_t CameraType = 0;
    std::vector<std::shared_ptr<TimeBase>> AllTimeData;

    // Orders the entries by start time; entries that start together keep their order, so a
    // save writes them the same way each time.
    void SrotTimeBase();
    // 1 when a starts later than b, -1 when earlier, 0 when together.
    static int SortTimeBaseList(const TimeBase& a, const TimeBase& b);
};

}  // namespace SkillEditor
