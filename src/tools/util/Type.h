#pragma once
// A type as tool code reflects on it: a class or an enum of the binding registry, or none. It
// refers to the registry's description and copies nothing; descriptions live for the process.
#include <string>
#include <typeindex>

#include "engine/lua/LuaClassInfo.h"
#include "engine/lua/LuaEnumInfo.h"

namespace ShaderVariantCollector {

class Type {
public:
    Type() = default;
    Type(const engine::LuaClassInfo* info) : mClass(info) {}  // implicit: a class is a type
    Type(const engine::LuaEnumInfo* info) : mEnum(info) {}    // and so is an enum

    // The registered type with that C++ type; none when it is not registered.
    static Type Of(std::type_index type);
    template <class T>
    static Type Of() {
        return Of(std::type_index(typeid(T)));
    }

    explicit operator bool() const { return mClass || mEnum; }
    bool operator==(const Type&) const = default;

    const engine::LuaClassInfo* Class() const { return mClass; }
    const engine::LuaEnumInfo* Enum() const { return mEnum; }
    bool IsEnum() const { return mEnum != nullptr; }
    // The registered name ("Qolibs.PathUtil"); "null" for none, as messages print it.
    const std::string& FullName() const;
    // The library that registered it ("qo_core").
    const std::string& Module() const;

private:
    const engine::LuaClassInfo* mClass = nullptr;
    const engine::LuaEnumInfo* mEnum = nullptr;
};

}  // namespace ShaderVariantCollector
