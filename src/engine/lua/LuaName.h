#pragma once
// A name the framework pushes onto Lua over and over, such as a method it calls on a script's
// table for every cell a scroll shows. Pushing the C string makes Lua hash it and look it up in
// its string table every time; a LuaName keeps the Lua string in the registry of the environment
// it was last pushed in and pushes it from there. Another environment, or a new one once that
// one is gone, is given the string of its own, with no warning. Main thread, as the environments.
#include <string_view>

#include "engine/lua/LuaHandle.h"
#include "lua.h"

namespace engine {

class LuaName {
public:
    explicit LuaName(std::string_view name) : mName(name) {}

    std::string_view view() const { return mName; }
    void Push(lua_State* L);

private:
    std::string_view mName;
    LuaHandle mKept;
};

}  // namespace engine
