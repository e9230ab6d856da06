#pragma once
// Clock values, type lookup by name and reflective reads, writes and calls over the binding
// registry, and swapping. Reflection reaches what is registered: a class's static members are its
// static properties (fields) and static functions; an object's members are those of its run-time
// class and its bases. A registered property without a setter is a read-only field.
//
// What cannot be found is logged (FindType as a warning, the rest as errors) and gives none or
// false; failures raised by an invoked member, an ambiguous name (several overloads) and a member
// without a reflective invoker pass to the caller. Main thread only, like the registry.
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/lua/BoxedValue.h"
#include "tools/util/Type.h"

namespace ShaderVariantCollector {

class Utils {
public:
    // The argument list of a reflective call that passes none.
    static const engine::BoxedArgs boxedEmpty;

    // Milliseconds since the Unix epoch on the engine's wall clock.
    static std::int64_t NowUnixTimeMS();
    // Milliseconds on a stopwatch of the engine's monotonic clock started at the first call,
    // truncated to 32 bits.
    static std::int32_t GetSystemTicksMS();

    // Without an assembly (module): the lookup by full or qualified name; with one: the first of
    // its types whose full name is `typeName`.
    static Type FindTypeInAssembly(std::string_view typeName, std::optional<std::string_view> assembly);
    // By full or qualified name when `assemblyName` is empty; then the first type of that name in
    // the modules named `assemblyName` (in every module when it is empty).
    static Type FindType(std::string_view typeName, std::string_view assemblyName = {});

    // A static member of the type found by name; none (logged) when it is missing or reads none.
    static engine::BoxedValue RflxGetValue(std::string_view typeName, std::string_view memberName,
                                           std::string_view assemblyName = {});
    // False without a message for a read-only static; false and logged when there is none.
    static bool RflxSetValue(std::string_view typeName, std::string_view memberName, const engine::BoxedValue& value,
                             std::string_view assemblyName = {});
    // With a type: its static member, `owner` ignored. Without: the instance member of `owner`.
    static engine::BoxedValue RflxGetValue(Type type, std::string_view memberName, const engine::BoxedObject& owner);
    // As above; read-only members are passed over, so writing one is logged as missing.
    static bool RflxSetValue(Type type, std::string_view memberName, const engine::BoxedValue& value,
                             const engine::BoxedObject& owner);
    static engine::BoxedValue RflxStaticCall(std::string_view typeName, std::string_view funcName,
                                             const engine::BoxedArgs& parameters = boxedEmpty,
                                             std::string_view assemblyName = {});
    static engine::BoxedValue RflxStaticCall(Type type, std::string_view funcName,
                                             const engine::BoxedArgs& parameters = boxedEmpty);
    // A null owner gives none without a message.
    static engine::BoxedValue RflxCall(const engine::BoxedObject& owner, std::string_view funcName,
                                       const engine::BoxedArgs& parameters = boxedEmpty);

    template <class T>
    static void Swap(T& a, T& b) {
        using std::swap;
        swap(a, b);
    }
    // False, changing nothing, for equal indices or one outside the list.
    template <class T>
    static bool Swap(std::vector<T>& list, std::int32_t a, std::int32_t b) {
        const auto inside = [&list](std::int32_t i) { return i >= 0 && static_cast<std::size_t>(i) < list.size(); };
        if (a == b || !inside(a) || !inside(b)) return false;
        Swap(list[static_cast<std::size_t>(a)], list[static_cast<std::size_t>(b)]);
        return true;
    }
};

}  // namespace ShaderVariantCollector
