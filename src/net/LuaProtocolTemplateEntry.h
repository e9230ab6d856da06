#pragma once
// One field of a message or structure template, in body order.
#include <optional>
#include <string>

namespace Qolibs {

struct LuaProtocolTemplateEntry {
    // The key of the value in the Lua table.
    std::string mName;
    // A wire type name or, for a nested structure, the structure key; none when the script gave
    // no type (the field then encodes nothing and decodes nil).
    std::optional<std::string> mTypeStr;
    bool mIsLuaTable = false;
    bool mIsRepeated = false;
};

}  // namespace Qolibs
