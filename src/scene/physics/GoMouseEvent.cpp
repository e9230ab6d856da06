/*
 * Stores the script table with its four callbacks and tests a screen point against the user
 * interface.
 */
#include "scene/physics/GoMouseEvent.h"

#include "scene/physics/PhysicsInputUtil.h"

namespace Qolibs {

void GoMouseEvent::SetCallFun(engine::LuaTable table, TableCall mouseUpAsButtonBack, TableCall mouseDownBack,
                              TableCall mouseUpBack, TableCall mouseExitBack) {
    // An empty function switches its callback off, because Raise skips it.
    mTable = std::move(table);
    mMouseUpAsButtonCall = std::move(mouseUpAsButtonBack);
    mMouseDownCall = std::move(mouseDownBack);
    mMouseUpCall = std::move(mouseUpBack);
    mMouseExitCall = std::move(mouseExitBack);
}

bool GoMouseEvent::IsPointerOverObject(const engine::Vector2& screenPosition) {
    // Without a current event system the list is empty, so the answer is false.
    return PhysicsInputUtil::GetRaycastUIResults(screenPosition).size() > 1;
}

}  // namespace Qolibs
