#pragma once
// Forwards the pointer's press, release, click and exit on its object's colliders to script
// functions, each called with the script table handed over with them. The engine's mouse
// messages and RaycastMouseEvent both drive it; a callback not set is not raised. Main thread only.
#include <functional>

#include "engine/lua/LuaTable.h"
#include "engine/math/Vector2.h"
#include "engine/scene/MonoBehaviour.h"

namespace Qolibs {

class GoMouseEvent final : public engine::MonoBehaviour {
public:
    using TableCall = std::function<void(const engine::LuaTable&)>;

    // Note the order: the click first, then press, release and exit. Replaces earlier ones.
    void SetCallFun(engine::LuaTable table, TableCall mouseUpAsButtonBack, TableCall mouseDownBack,
                    TableCall mouseUpBack, TableCall mouseExitBack);
    void MouseUpAsButton() { Raise(mMouseUpAsButtonCall); }
    void MouseDown() { Raise(mMouseDownCall); }
    void MouseUp() { Raise(mMouseUpCall); }
    void MouseExit() { Raise(mMouseExitCall); }
    // True when two or more user-interface elements are hit there (one is not enough).
    static bool IsPointerOverObject(const engine::Vector2& screenPosition);

protected:
    void OnMouseDown() override { MouseDown(); }
    void OnMouseUp() override { MouseUp(); }
    void OnMouseUpAsButton() override { MouseUpAsButton(); }
    void OnMouseExit() override { MouseExit(); }

private:
    // A copy, so a callback that replaces the callbacks does not pull itself away mid-call.
    void Raise(const TableCall& call) const {
        if (TableCall copy = call) copy(mTable);
    }

    engine::LuaTable mTable;
    TableCall mMouseDownCall;
    TableCall mMouseUpCall;
    TableCall mMouseExitCall;
    TableCall mMouseUpAsButtonCall;
};

}  // namespace Qolibs
