/*
 * Builds the table of the marker's switch and colour on the first call and returns that same table
 * afterwards.
 */
#include "ui/behaviour/DebugRaycastTarget.h"

#include "engine/assets/FieldTable.h"

namespace Qolibs {

const engine::FieldTable<DebugRaycastTarget>& DebugRaycastTarget::Fields() {
    static const auto table = engine::FieldTable<DebugRaycastTarget>()
                                  .Value("mSwitch", &DebugRaycastTarget::mSwitch)
                                  .Value("mColor", &DebugRaycastTarget::mColor);
    return table;
}

}  // namespace Qolibs
