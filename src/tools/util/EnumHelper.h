#pragma once
// Per-enum caches of the values, names and boxed values of registered enums, filled on demand
// from the binding registry and kept for the process. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/lua/BoxedValue.h"
#include "tools/util/Type.h"

namespace ShaderVariantCollector {

struct EnumValue {
    std::int32_t index = 0;  // in EnumValues::_values
    engine::BoxedValue boxed;
    std::string name;
    std::int64_t value = 0;
};

struct EnumValues {
    // Under each value the first of the names that share it, in listing order.
    std::unordered_map<std::int64_t, EnumValue> _infoLUT;
    // Filled by EnumInt32 only.
    std::unordered_map<std::string, std::int64_t> _name2ValueLUT;
    // One per listed name, in the registration's order.
    std::vector<EnumValue> _values;
};

template <class E>
class EnumInt32;

class EnumHelper {
public:
    // The enum's cache; nullptr for a type that is not an enum.
    static const EnumValues* GetCache(Type t);
    // The boxed value registered under `value`; none for an undefined value (flag combinations
    // included) or a type that is not an enum.
    static engine::BoxedValue ToObject(Type enumType, std::int32_t value);
    static engine::BoxedValue ToObject(Type enumType, std::int64_t value);

private:
    template <class E>
    friend class EnumInt32;

    static EnumValues* Cache(Type t);
    static EnumValues& Fill(const engine::LuaEnumInfo& info);
    static std::map<const engine::LuaEnumInfo*, EnumValues> s_enumValueCache;
};

// The listed values of enum E (empty when E is not registered), with its name table filled.
template <class E>
class EnumInt32 {
public:
    static const std::vector<EnumValue>& GetDefines() {
        _EnsureLUTs();
        static const std::vector<EnumValue> none;
        return s_cache ? s_cache->_values : none;
    }

private:
    static void _EnsureLUTs() {
        if (s_cache) return;
        EnumValues* cache = EnumHelper::Cache(Type::Of<E>());
        if (!cache) return;
        for (const EnumValue& value : cache->_values) cache->_name2ValueLUT.try_emplace(value.name, value.value);
        s_cache = cache;
    }

    static inline EnumValues* s_cache = nullptr;
};

}  // namespace ShaderVariantCollector
