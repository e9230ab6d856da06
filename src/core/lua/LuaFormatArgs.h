#pragma once
#include <vector>

#include "engine/text/FormatArg.h"
#include "engine/lua/LuaValue.h"

namespace Qolibs {

// Script values as format arguments: numbers, booleans and texts keep their kind; tables,
// functions and objects format as their Lua type name.
std::vector<engine::FormatArg> ToFormatArgs(const engine::LuaArgs& args);

}  // namespace Qolibs
