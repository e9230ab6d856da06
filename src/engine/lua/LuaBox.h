#pragma once
// The userdata that carries a C++ object into Lua: the object pointer as its static class, a
// destroy function when Lua owns the object (made by a registered constructor), and, for a scene
// object or component handed over as itself, its lifeline: once the engine destroys it, the box
// tests as dead and refuses use instead of reaching freed memory.
#include <cstdint>
#include <memory>

#include "engine/lua/LuaClassInfo.h"
#include "lua.h"

namespace engine {

struct Lifeline;

struct LuaBox {
    using Destroy = void (*)(void*);

    // The box at `index`, or nullptr when the value is something else. Reading the leading magic
    // of whatever userdata is there is safe without asking its type first (which would cost a
    // call on every method call): every full userdata in our states has at least 8 bytes (boxes,
    // padded callable payloads, the standard library's file handles), and the only light
    // userdata scripts can hold (debug.upvalueid) points at an upvalue object larger than that.
    static LuaBox* From(lua_State* L, int index) {
        auto* box = static_cast<LuaBox*>(lua_touserdata(L, index));
        return box && box->magic == kMagic ? box : nullptr;
    }
    // Pushes a box with the class's metatable of this environment.
    static void Push(lua_State* L, void* object, const LuaClassInfo& type, Destroy destroy = nullptr,
                     std::shared_ptr<const Lifeline> lifeline = nullptr);

    // The object as a `target` pointer, or nullptr when it is not one.
    void* Cast(const LuaClassInfo& target) const { return object ? type->CastTo(object, target) : nullptr; }
    // Most boxes have no lifeline of their own: they skip the call that asks it.
    bool IsAlive() const { return object && (lifeline == nullptr || LifelineHolds()) && type->IsAlive(object); }
    bool LifelineHolds() const;

    static constexpr std::uint64_t kMagic = 0x51'4F'4C'55'41'42'4F'58;  // "QOLUABOX"

    std::uint64_t magic;
    void* object;
    const LuaClassInfo* type;
    Destroy destroy;
    // Owned by the box (freed by its __gc); nullptr for objects without a lifeline.
    const std::shared_ptr<const Lifeline>* lifeline;
};

}  // namespace engine
