#pragma once
// The process-wide description of one C++ enum as the scripts see it: a table of named integers,
// listed in registration order.
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/lua/LuaClassInfo.h"

namespace engine {

struct LuaEnumInfo {
    // The value named `valueName`, or nullptr.
    const std::int64_t* Find(std::string_view valueName) const {
        for (const auto& [n, value] : values) {
            if (n == valueName) return &value;
        }
        return nullptr;
    }

    const std::type_info* cppType;
    std::string name;
    std::string module;  // as LuaClassInfo::module
    std::vector<std::pair<std::string, std::int64_t>> values;
};

// Never destroyed, and named by its first caller, as LuaClassOf.
template <class E>
LuaEnumInfo& LuaEnumOf(std::string_view scriptName = {}) {
    static LuaEnumInfo& info = *new LuaEnumInfo{
        &typeid(E), scriptName.empty() ? LuaClassInfo::DisplayName(typeid(E)) : std::string(scriptName), {}, {}};
    return info;
}

}  // namespace engine
