#pragma once
// Calls a script function at every physics step with the script table and the fixed step in
// seconds: several times in a long frame, not at all in a short one. Main thread only.
#include <functional>

#include "engine/lua/LuaTable.h"
#include "engine/runtime/Time.h"
#include "engine/scene/MonoBehaviour.h"

namespace Qolibs {

class PhysicsFrame final : public engine::MonoBehaviour {
public:
    using StepCall = std::function<void(const engine::LuaTable&, float)>;

    void SetUpdateCall(engine::LuaTable table, StepCall call) {
        luaTable = std::move(table);
        FixeUpdateCall = std::move(call);
    }

protected:
    void FixedUpdate() override {
        if (StepCall copy = FixeUpdateCall) copy(luaTable, engine::Time::fixedDeltaTime());
    }

private:
    StepCall FixeUpdateCall;
    engine::LuaTable luaTable;
};

}  // namespace Qolibs
