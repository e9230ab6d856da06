#pragma once
// The values reflection passes to and receives from registered members, without Lua: none, bool,
// integer, floating, text, an enum value and an object. An object is a plain pointer with the
// registered class it points at; it neither owns nor keeps alive what it points at.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class LuaClassInfo;
struct LuaEnumInfo;

struct BoxedEnum {
    const LuaEnumInfo* type = nullptr;
    std::int64_t value = 0;
    bool operator==(const BoxedEnum&) const = default;
};

struct BoxedObject {
    void* object = nullptr;  // points at an object of exactly `type`
    const LuaClassInfo* type = nullptr;
    explicit operator bool() const { return object != nullptr; }
    bool operator==(const BoxedObject&) const = default;
};

using BoxedValue = std::variant<std::monostate, bool, std::int64_t, double, std::string, BoxedEnum, BoxedObject>;
using BoxedArgs = std::vector<BoxedValue>;

}  // namespace engine
