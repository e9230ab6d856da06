/*
 * Builds lookup tables from an enum's registered description on first use and answers later
 * lookups from them. Cache rejects types that are not enums, searches by the description's address
 * and calls Fill on a miss; GetCache and both ToObject overloads go through it. The tables share
 * one static map without a lock, hence the main-thread assertion.
 */
#include "tools/util/EnumHelper.h"

#include <cassert>

#include "engine/lua/LuaEnumInfo.h"
#include "engine/runtime/MainThread.h"

namespace ShaderVariantCollector {

// A std::map never moves its nodes, so pointers handed out, such as the one EnumInt32 keeps, stay
// valid while other enums are added.
std::map<const engine::LuaEnumInfo*, EnumValues> EnumHelper::s_enumValueCache;

const EnumValues* EnumHelper::GetCache(Type t) { return Cache(t); }

EnumValues* EnumHelper::Cache(Type t) {
    assert(engine::MainThread::IsMainThread());
    if (!t.IsEnum()) return nullptr;
    const auto cached = s_enumValueCache.find(t.Enum());
    if (cached != s_enumValueCache.end()) return &cached->second;
    return &Fill(*t.Enum());
}

EnumValues& EnumHelper::Fill(const engine::LuaEnumInfo& info) {
    EnumValues& values = s_enumValueCache[&info];
    values._infoLUT.reserve(info.values.size());
    values._name2ValueLUT.reserve(info.values.size());
    values._values.reserve(info.values.size());
    for (const auto& [name, number] : info.values) {
        EnumValue entry{static_cast<std::int32_t>(values._values.size()), engine::BoxedEnum{&info, number}, name, number};
        // Copies the entry, which the next line moves from. With A = 1 and B = 1, key 1 keeps A's
        // entry (index 0) while _values holds both.
        values._infoLUT.try_emplace(number, entry);
        values._values.push_back(std::move(entry));
    }
    return values;
}

engine::BoxedValue EnumHelper::ToObject(Type enumType, std::int32_t value) {
    // Widening keeps the sign: -1 is looked up as -1, not as 4294967295.
    return ToObject(enumType, static_cast<std::int64_t>(value));
}

engine::BoxedValue EnumHelper::ToObject(Type enumType, std::int64_t value) {
    const EnumValues* cache = GetCache(enumType);
    if (!cache) return {};
    const auto found = cache->_infoLUT.find(value);
    return found != cache->_infoLUT.end() ? found->second.boxed : engine::BoxedValue();
}

}  // namespace ShaderVariantCollector
