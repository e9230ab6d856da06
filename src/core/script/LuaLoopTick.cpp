/*
 * Runs the "update" function of one script table from the frame pass. SetLuaTable stores both and
 * joins or leaves the tick list depending on whether the function is valid.
 */
#include "core/script/LuaLoopTick.h"

#include "core/runtime/LoopBehaviour.h"

namespace Qolibs {

LuaLoopTick* LuaLoopTick::Instance() {
    static LuaLoopTick instance;
    return &instance;
}

void LuaLoopTick::SetLuaTable(const engine::LuaTable& lTable) {
    mLuaTable = lTable;
    mLuaCall = lTable.IsValid() ? lTable.GetFunction("update") : engine::LuaFunction{};
    LoopBehaviour* loop = LoopBehaviour::RequireInstance();
    if (loop == nullptr) return;
    if (mLuaCall.IsValid()) {
        loop->AddLoopIns(this);
    } else {
        loop->RemoveLoopIns(this);
    }
}

void LuaLoopTick::ClearAll() {
    // Also runs in the quit teardown, where the dispatcher may never have been installed.
    if (LoopBehaviour* loop = LoopBehaviour::Instance()) loop->RemoveLoopIns(this);
    // The list entry is marked first, so the pass skips it and does not invoke the emptied
    // function.
    mLuaCall = {};
    mLuaTable = {};
}

// The table is the only argument; the frame time is not passed on.
void LuaLoopTick::Tick(float) { mLuaCall.Invoke(mLuaTable); }

}  // namespace Qolibs
