#pragma once
// The value types that cross between C++ and Lua, declared without pulling in the handle classes.
// Include "engine/lua/LuaValue.h" to use them.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class LuaTable;
class LuaFunction;
class LuaRef;
template <class Sig>
class LuaCallback;

// Integers are Lua integers, floats Lua numbers, byte arrays Lua strings; anything else that is
// neither a table nor a function (userdata, coroutines) travels as a LuaRef.
using LuaValue = std::variant<std::monostate, bool, std::int64_t, double, std::string, LuaTable, LuaFunction, LuaRef>;
// Arguments and results of a call; as a trailing parameter it takes the remaining arguments.
using LuaArgs = std::vector<LuaValue>;

}  // namespace engine
