#pragma once
#include <vector>

#include "core/FormatArg.h"
#include "engine/lua/LuaValue.h"

namespace Qolibs {

// Script values as format arguments: numbers, booleans and texts keep their kind; tables,
// functions and objects format as their Lua type name.
std::vector<FormatArg> ToFormatArgs(const engine::LuaArgs& args);

}  // namespace Qolibs
