#pragma once
// A registry reference to a Lua value, owned by the environment it came from. Copies share one
// reference, freed when the last copy goes. Once the environment is disposed the handle is inert:
// IsValid() is false and every use does nothing and logs one warning for the handle.
#include <atomic>
#include <memory>

#include "engine/lua/LuaEnvState.h"
#include "lua.h"

namespace engine {

class LuaHandle {
public:
    LuaHandle() = default;

    // References the value at `index` (not nil) of a state of a live environment.
    static LuaHandle FromStack(lua_State* L, int index);

    bool IsValid() const { return mSlot && mSlot->env->state(); }
    // Alive and of the environment L belongs to: a handle kept as a cache is made again, with no
    // warning, where this is false.
    bool BelongsTo(lua_State* L) const {
        return mSlot && mSlot->env.get() == &LuaEnvState::Of(L) && mSlot->env->state();
    }
    // Pushes the value onto L. A handle that is inert or belongs to another environment pushes
    // nil (warning once) and returns false.
    bool Push(lua_State* L) const {
        if (mSlot && mSlot->env.get() == &LuaEnvState::Of(L) && mSlot->env->state()) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, mSlot->ref);
            return true;
        }
        return PushNil(L);
    }
    // Both refer to the same Lua value.
    bool operator==(const LuaHandle& other) const;

protected:
    bool IsBound() const { return mSlot != nullptr; }
    // The environment's state for a use named `use`; nullptr (with the handle's one warning)
    // when the handle is inert, nullptr silently when it was never bound.
    lua_State* Acquire(const char* use) const {
        if (mSlot) {
            if (lua_State* L = mSlot->env->state()) return L;
        }
        return Unavailable(use);
    }
    // Pushes the value onto the state Acquire returned.
    void PushAcquired(lua_State* L) const { lua_rawgeti(L, LUA_REGISTRYINDEX, mSlot->ref); }
    // Pushes `other` onto the state Acquire returned for this handle. One of the same environment
    // needs no question of its own: that state is its environment's, and alive.
    void PushAlongside(lua_State* L, const LuaHandle& other) const {
        if (other.mSlot && other.mSlot->env == mSlot->env)
            other.PushAcquired(L);
        else
            other.Push(L);
    }

private:
    struct Slot {
        Slot(std::shared_ptr<LuaEnvState> owner, int reference) : env(std::move(owner)), ref(reference) {}
        ~Slot() { env->Release(ref); }
        std::shared_ptr<LuaEnvState> env;
        int ref;
        std::atomic<bool> warned{false};
    };

    bool PushNil(lua_State* L) const;
    lua_State* Unavailable(const char* use) const;
    void WarnOnce(const char* problem, const char* use) const;

    std::shared_ptr<Slot> mSlot;
};

}  // namespace engine
