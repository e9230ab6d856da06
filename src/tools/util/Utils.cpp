#include "tools/util/Utils.h"

#include <chrono>
#include <cmath>
#include <span>
#include <string>

#include "engine/lua/LuaRegistry.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Debug.h"
#include "tools/util/BoxedText.h"
#include "tools/util/ReflectionError.h"

namespace ShaderVariantCollector {
namespace {

using engine::BoxedArgs;
using engine::BoxedObject;
using engine::BoxedValue;
using engine::LuaCallable;
using engine::LuaClassInfo;
using engine::LuaOverloadSet;
using engine::LuaProperty;
using engine::LuaRegistry;

// "Name( "a", "b", c ) failed!": each piece is quoted unless it is printed as a value.
struct Quoted {
    std::string_view text;
};
std::string FailureText(std::string_view operation, std::initializer_list<std::variant<Quoted, std::string>> pieces) {
    std::string text(operation);
    text.append("( ");
    bool first = true;
    for (const auto& piece : pieces) {
        if (!first) text.append(", ");
        first = false;
        if (const auto* quoted = std::get_if<Quoted>(&piece))
            text.append("\"").append(quoted->text).append("\"");
        else
            text.append(std::get<std::string>(piece));
    }
    return text.append(" ) failed!");
}

bool IsNone(const BoxedValue& value) { return std::holds_alternative<std::monostate>(value); }

Type FindByName(std::string_view fullName) {
    const LuaRegistry& registry = LuaRegistry::Instance();
    if (const LuaClassInfo* info = registry.FindClass(fullName)) return info;
    return registry.FindEnum(fullName);
}

// The first type named exactly `typeName` in the module `module`, or in any module without one.
Type FindInModule(std::string_view typeName, std::optional<std::string_view> module) {
    const auto matches = [&](const auto* info) {
        return info->name == typeName && (!module || info->module == *module);
    };
    const LuaRegistry& registry = LuaRegistry::Instance();
    for (const LuaClassInfo* info : registry.Classes()) {
        if (matches(info)) return info;
    }
    for (const engine::LuaEnumInfo* info : registry.Enums()) {
        if (matches(info)) return info;
    }
    return {};
}

template <class Member>
const Member* Named(const std::vector<Member>& members, std::string_view name) {
    for (const Member& member : members) {
        if (member.name == name) return &member;
    }
    return nullptr;
}
template <class Member>
const Member* Named(const std::vector<const Member*>& members, std::string_view name) {
    for (const Member* member : members) {
        if (member->name == name) return member;
    }
    return nullptr;
}

// With a type, its own static fields; without, the fields of the owner's class and its bases.
const LuaProperty* FieldOf(Type type, const BoxedObject& owner, std::string_view name) {
    if (type) return type.Class() ? Named(type.Class()->StaticProperties(), name) : nullptr;
    return owner ? Named(owner.type->AllProperties(), name) : nullptr;
}

const LuaOverloadSet* StaticMethodOf(Type type, std::string_view name) {
    return type.Class() ? Named(type.Class()->Statics(), name) : nullptr;
}

BoxedValue Invoke(const LuaCallable& callable, const BoxedObject* self, std::span<const BoxedValue> args) {
    if (!callable.invoke) {
        throw ReflectionError(
            std::string("'")
                .append(callable.QualifiedName())
                .append("' cannot be reached by reflection: a parameter or its result has no boxed form"));
    }
    return callable.invoke(callable, self, args);
}

BoxedValue CallSole(const LuaOverloadSet& set, const BoxedObject* self, const BoxedArgs& parameters) {
    if (set.overloads.size() > 1) {
        throw ReflectionError(std::string("ambiguous match: '")
                                  .append(set.overloads.front().QualifiedName())
                                  .append("' has ")
                                  .append(std::to_string(set.overloads.size()))
                                  .append(" overloads"));
    }
    return Invoke(set.overloads.front(), self, parameters);
}

}  // namespace

const engine::BoxedArgs Utils::boxedEmpty;

std::int64_t Utils::NowUnixTimeMS() {
    const auto sinceEpoch = engine::WallClock::Now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

std::int32_t Utils::GetSystemTicksMS() {
    static const double start = engine::MonotonicClock::Now();
    // Whole microseconds first, so that a reading's rounding noise does not cost a millisecond.
    const double micros = std::round((engine::MonotonicClock::Now() - start) * 1e6);
    const auto millis = static_cast<std::int64_t>(micros / 1000.0);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(millis));
}

Type Utils::FindTypeInAssembly(std::string_view typeName, std::optional<std::string_view> assembly) {
    const Type type = assembly ? FindInModule(typeName, assembly) : FindByName(typeName);
    if (!type) engine::Debug::LogWarning(FailureText("FindType", {Quoted{typeName}, Quoted{assembly.value_or("--")}}));
    return type;
}

Type Utils::FindType(std::string_view typeName, std::string_view assemblyName) {
    Type type = assemblyName.empty() ? FindByName(typeName) : Type();
    if (!type) type = FindInModule(typeName, assemblyName.empty() ? std::nullopt : std::optional(assemblyName));
    if (!type) engine::Debug::LogWarning(FailureText("FindType", {Quoted{typeName}, Quoted{assemblyName}}));
    return type;
}

BoxedValue Utils::RflxGetValue(std::string_view typeName, std::string_view memberName, std::string_view assemblyName) {
    const Type type = FindType(typeName, assemblyName);
    if (const LuaProperty* field = type ? FieldOf(type, {}, memberName) : nullptr) {
        BoxedValue value = Invoke(field->getter, nullptr, {});
        if (!IsNone(value)) return value;
    }
    engine::Debug::LogError(FailureText("RflxGetValue", {Quoted{typeName}, Quoted{memberName}, Quoted{assemblyName}}));
    return {};
}

bool Utils::RflxSetValue(std::string_view typeName, std::string_view memberName, const BoxedValue& value,
                         std::string_view assemblyName) {
    const Type type = FindType(typeName, assemblyName);
    if (const LuaProperty* field = type ? FieldOf(type, {}, memberName) : nullptr) {
        if (!field->setter) return false;
        Invoke(*field->setter, nullptr, std::span(&value, 1));
        return true;
    }
    engine::Debug::LogError(
        FailureText("RflxSetValue", {Quoted{typeName}, Quoted{memberName}, BoxedText(value), Quoted{assemblyName}}));
    return false;
}

BoxedValue Utils::RflxGetValue(Type type, std::string_view memberName, const BoxedObject& owner) {
    if (const LuaProperty* field = FieldOf(type, owner, memberName)) {
        BoxedValue value = Invoke(field->getter, type ? nullptr : &owner, {});
        if (!IsNone(value)) return value;
    }
    const std::string ownerText = type ? "null" : BoxedText(owner);
    engine::Debug::LogError(
        FailureText("RflxGetValue", {Quoted{type.FullName()}, Quoted{memberName}, Quoted{ownerText}}));
    return {};
}

bool Utils::RflxSetValue(Type type, std::string_view memberName, const BoxedValue& value, const BoxedObject& owner) {
    const LuaProperty* field = FieldOf(type, owner, memberName);
    if (field && field->setter) {
        Invoke(*field->setter, type ? nullptr : &owner, std::span(&value, 1));
        return true;
    }
    engine::Debug::LogError(
        FailureText("RflxSetValue", {Quoted{type.FullName()}, Quoted{memberName}, BoxedText(value)}));
    return false;
}

BoxedValue Utils::RflxStaticCall(std::string_view typeName, std::string_view funcName, const BoxedArgs& parameters,
                                 std::string_view assemblyName) {
    if (const LuaOverloadSet* method = StaticMethodOf(FindType(typeName, assemblyName), funcName))
        return CallSole(*method, nullptr, parameters);
    engine::Debug::LogError(FailureText(
        "RflxStaticCall", {Quoted{typeName}, Quoted{funcName}, BoxedText(parameters), Quoted{assemblyName}}));
    return {};
}

BoxedValue Utils::RflxStaticCall(Type type, std::string_view funcName, const BoxedArgs& parameters) {
    if (const LuaOverloadSet* method = StaticMethodOf(type, funcName)) return CallSole(*method, nullptr, parameters);
    engine::Debug::LogError(
        FailureText("RflxStaticCall", {Quoted{type.FullName()}, Quoted{funcName}, BoxedText(parameters)}));
    return {};
}

BoxedValue Utils::RflxCall(const BoxedObject& owner, std::string_view funcName, const BoxedArgs& parameters) {
    if (!owner) return {};
    if (const LuaOverloadSet* method = Named(owner.type->AllMethods(), funcName))
        return CallSole(*method, &owner, parameters);
    engine::Debug::LogError(
        FailureText("RflxCall", {Quoted{owner.type->name}, Quoted{funcName}, BoxedText(parameters)}));
    return {};
}

}  // namespace ShaderVariantCollector
