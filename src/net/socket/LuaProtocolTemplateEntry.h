#pragma once
// One field of a message or structure template, in body order.
#include <optional>
#include <string>
#include <string_view>

namespace Qolibs {

// How a field travels, resolved once when its template is registered.
enum class ProtocolWireType { None, Int8, Int16, Int32, Int64Str, String, Structure, Unknown };

inline ProtocolWireType ProtocolWireTypeOf(std::string_view typeName) {
    if (typeName == "int8") return ProtocolWireType::Int8;
    if (typeName == "int16") return ProtocolWireType::Int16;
    if (typeName == "int32") return ProtocolWireType::Int32;
    if (typeName == "int64str") return ProtocolWireType::Int64Str;
    if (typeName == "string") return ProtocolWireType::String;
    return ProtocolWireType::Unknown;
}

struct LuaProtocolTemplateEntry {
    // The key of the value in the Lua table.
    std::string mName;
    // A wire type name or, for a nested structure, the structure key; none when the script gave
    // no type (the field then encodes nothing and decodes nil).
    std::optional<std::string> mTypeStr;
    // None without a type; Unknown for a type name no wire type has (encodes nothing, decodes nil).
    ProtocolWireType mWireType = ProtocolWireType::None;
    bool mIsLuaTable = false;
    bool mIsRepeated = false;
};

}  // namespace Qolibs
