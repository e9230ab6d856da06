/*
 * Routes three collision messages through one helper, each with its own stored function and all
 * with the same script table. Functions and table are set together, so one call to the setter
 * defines the whole behaviour.
 */
#pragma once
// Forwards its object's 2D collisions (start, each step while touching, end) to script functions,
// with the script table handed over and the collision record. Main thread only.
#include <functional>

#include "engine/lua/LuaTable.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/MonoBehaviour.h"

namespace Qolibs {

class PhysicsCollision2D final : public engine::MonoBehaviour {
public:
    using CollisionCall = std::function<void(const engine::LuaTable&, const engine::Collision2D&)>;

    // Replaces the table and all three functions; an empty function switches its message off.
    void SetCollisionCallFun(engine::LuaTable luaTable, CollisionCall onCollisionEnterCall,
                             CollisionCall onCollisionStayCall, CollisionCall onCollisionExitCall) {
        // The parameters hide the members of the same name, so this-> is needed to reach the
        // members.
        this->luaTable = std::move(luaTable);
        this->onCollisionEnterCall = std::move(onCollisionEnterCall);
        this->onCollisionStayCall = std::move(onCollisionStayCall);
        this->onCollisionExitCall = std::move(onCollisionExitCall);
    }

protected:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override { Raise(onCollisionEnterCall, collision); }
    void OnCollisionStay2D(const engine::Collision2D& collision) override { Raise(onCollisionStayCall, collision); }
    void OnCollisionExit2D(const engine::Collision2D& collision) override { Raise(onCollisionExitCall, collision); }

private:
    // Runs a copy, so a callback that calls SetCollisionCallFun does not destroy the function that
    // is still executing.
    void Raise(const CollisionCall& call, const engine::Collision2D& collision) const {
        if (CollisionCall copy = call) copy(luaTable, collision);
    }

    CollisionCall onCollisionEnterCall;
    CollisionCall onCollisionStayCall;
    CollisionCall onCollisionExitCall;
    engine::LuaTable luaTable;
};

}  // namespace Qolibs
