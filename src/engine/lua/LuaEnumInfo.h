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
    using Values = std::vector<std::pair<std::string, std::int64_t>>;
    // The name and values an environment gives its proxy at the first touch.
    struct Contents {
        const std::string& name;
        const Values& values;
    };

    // The value named `valueName`, or nullptr.
    const std::int64_t* Find(std::string_view valueName) const {
        for (const auto& [n, value] : values) {
            if (n == valueName) return &value;
        }
        return nullptr;
    }

    // Before the name or values change: the environments that placed the enum up to now go on
    // seeing what they were made with, touched before the change or after.
    void KeepContents() {
        if (lastEnvironment > (kept.empty() ? 0 : kept.back().lastEnvironment))
            kept.push_back({lastEnvironment, name, values});
    }
    Contents ContentsFor(std::uint64_t environment) const {
        for (const Kept& k : kept) {
            if (environment <= k.lastEnvironment) return {k.name, k.values};
        }
        return {name, values};
    }

    struct Kept {
        std::uint64_t lastEnvironment;  // the newest environment made with these contents
        std::string name;
        Values values;
    };

    const std::type_info* cppType;
    std::string name;
    std::string module;  // as LuaClassInfo::module
    Values values;
    std::uint64_t lastEnvironment = 0;  // the newest environment that placed the enum
    std::vector<Kept> kept;             // oldest first; only enums changed after environments exist
};

// Never destroyed, and named by its first caller, as LuaClassOf.
template <class E>
LuaEnumInfo& LuaEnumOf(std::string_view scriptName = {}) {
    static LuaEnumInfo& info = *new LuaEnumInfo{
        &typeid(E), scriptName.empty() ? LuaClassInfo::DisplayName(typeid(E)) : std::string(scriptName), {}, {}, 0, {}};
    return info;
}

}  // namespace engine
