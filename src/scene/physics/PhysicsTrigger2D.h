#pragma once
// Forwards its object's 2D trigger contacts (entry, each step inside, exit) to script functions,
// with the script table handed over and the other collider. Main thread only.
#include <functional>

#include "engine/lua/LuaTable.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {
class Collider2D;
}

namespace Qolibs {

class PhysicsTrigger2D final : public engine::MonoBehaviour {
public:
    using TriggerCall = std::function<void(const engine::LuaTable&, engine::Collider2D*)>;

    void SetCollisionCallFun(engine::LuaTable luaTable, TriggerCall onTriggerEnterCall, TriggerCall onTriggerStayCall,
                             TriggerCall onTriggerExitCall) {
        this->luaTable = std::move(luaTable);
        this->onTriggerEnterCall = std::move(onTriggerEnterCall);
        this->onTriggerStayCall = std::move(onTriggerStayCall);
        this->onTriggerExitCall = std::move(onTriggerExitCall);
    }

protected:
    void OnTriggerEnter2D(engine::Collider2D* other) override { Raise(onTriggerEnterCall, other); }
    void OnTriggerStay2D(engine::Collider2D* other) override { Raise(onTriggerStayCall, other); }
    void OnTriggerExit2D(engine::Collider2D* other) override { Raise(onTriggerExitCall, other); }

private:
    void Raise(const TriggerCall& call, engine::Collider2D* other) const {
        if (TriggerCall copy = call) copy(luaTable, other);
    }

    TriggerCall onTriggerEnterCall;
    TriggerCall onTriggerStayCall;
    TriggerCall onTriggerExitCall;
    engine::LuaTable luaTable;
};

}  // namespace Qolibs
