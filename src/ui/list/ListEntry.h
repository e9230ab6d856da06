#pragma once
// Reads one entry of a list's Lua data table for a cell. A scroll reads one for every cell it
// shows, so a table without a metatable, where no script code can run on a read, is read
// straight; any other goes through its metamethods, protected, as every table read does. An inert
// table reads nil. Main thread only.
#include <cstdint>

#include "engine/lua/LuaTable.h"
#include "engine/lua/LuaValue.h"

namespace Qolibs {

engine::LuaValue ListEntry(const engine::LuaTable& data, std::int64_t key);

}  // namespace Qolibs
