#pragma once
#include "core/runtime/ILoopIns.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaTable.h"

namespace Qolibs {

// Brings the scripts' frame step into the tick list: calls "update" of one Lua table per frame.
class LuaLoopTick : public ILoopIns {
public:
    static LuaLoopTick* Instance();

    void SetLuaTable(const engine::LuaTable& lTable);
    void ClearAll();
    // The script sees a method call on its table; the frame time is not passed on.
    void Tick(float dt) override;

private:
    engine::LuaTable mLuaTable;
    engine::LuaFunction mLuaCall;
};

}  // namespace Qolibs
