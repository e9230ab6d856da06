#pragma once
// Lua tables as flat JSON objects, for the headers and fields of web requests.
#include <nlohmann/json.hpp>

#include "engine/lua/LuaValue.h"

namespace Qolibs {

class JsonUtil {
public:
    // One member per table entry, in the table's traversal order: the key's name with the text
    // form of the value ("3", "0.5", "True", "table"). A handle that is not bound to a live table
    // gives an object without members. A key that is not a string throws std::invalid_argument.
    static nlohmann::ordered_json GetJsonData(const engine::LuaTable& luaParameters);
};

}  // namespace Qolibs
