#pragma once
// The class and enum bindings of the whole process: the one description of types, for the scripts
// and for reflection. Every new LuaEnv installs them; registering after an environment exists
// affects the environments made afterwards. Each class and enum belongs to the module (library)
// whose LuaModuleScope was open when it was first registered. Registration and lookup happen on
// the main thread.
//
//   const LuaModuleScope scope("qo_core");   // first line of each Register*Lua of a library
//   LuaRegistry::Instance().Class<LuaLoopTick, ILoopIns>("Qolibs.LuaLoopTick")
//       .StaticProperty("Instance", &LuaLoopTick::Instance)
//       .Method("SetLuaTable", &LuaLoopTick::SetLuaTable);
//   LuaRegistry::Instance().Interface<ILoopIns>();
//   LuaRegistry::Instance().Enum<LogLevel>("Qolibs.LogLevel", {{"All", 0}, {"Trace", 1}});
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/lua/LuaClassBuilder.h"
#include "engine/lua/LuaClassInfo.h"
#include "engine/lua/LuaEnumInfo.h"

namespace engine {

class LuaRegistry {
public:
    static LuaRegistry& Instance();

    // A class the scripts reach by `name`, a field path of its namespace ("Qolibs.ResMgr").
    // Bases are registered classes or interfaces its objects convert to.
    template <class T, class... Bases>
    LuaClassBuilder<T> Class(std::string_view name) {
        LuaClassInfo& info = Describe<T, Bases...>(name);
        info.Rename(name);
        info.exposed = true;
        return LuaClassBuilder<T>(info);
    }

    // A class without a class table: objects of it and of classes derived from it convert, and
    // members registered here are inherited by derived classes.
    template <class T, class... Bases>
    LuaClassBuilder<T> Interface() {
        return LuaClassBuilder<T>(Describe<T, Bases...>());
    }

    // A read-only table of integers at `name`; parameters of type E take a number or a name.
    template <class E>
    requires std::is_enum_v<E>
    void Enum(std::string_view name, std::vector<std::pair<std::string, std::int64_t>> values) {
        LuaEnumInfo& info = LuaEnumOf<E>(name);
        info.name = name;
        info.values = std::move(values);
        Add(info);
    }

    const std::vector<LuaClassInfo*>& Classes() const { return mClasses; }
    const std::vector<LuaEnumInfo*>& Enums() const { return mEnums; }

    // By full name: the registered name ("Qolibs.ResMgr"; a class registered without one by its
    // C++ name), or that name qualified with its module ("Qolibs.ResMgr, qo_core"). nullptr when
    // nothing is registered under it.
    const LuaClassInfo* FindClass(std::string_view fullName) const;
    const LuaEnumInfo* FindEnum(std::string_view fullName) const;
    // By C++ type; nullptr for a type that is not registered.
    const LuaClassInfo* FindClass(std::type_index type) const;
    const LuaEnumInfo* FindEnum(std::type_index type) const;

private:
    friend class LuaModuleScope;

    template <class T, class... Bases>
    LuaClassInfo& Describe(std::string_view name = {}) {
        static_assert((std::is_base_of_v<Bases, T> && ...), "bases must be base classes of T");
        LuaClassInfo& info = LuaClassOf<T>(name);
        (info.AddBase(LuaClassOf<Bases>(), &Upcast<T, Bases>), ...);
        Add(info);
        return info;
    }

    template <class T, class B>
    static void* Upcast(void* object) {
        return static_cast<B*>(static_cast<T*>(object));
    }

    void Add(LuaClassInfo& info);
    void Add(LuaEnumInfo& info);

    std::vector<LuaClassInfo*> mClasses;
    std::vector<LuaEnumInfo*> mEnums;
    std::string mModule;  // of the innermost open LuaModuleScope
};

// Names the module of what is registered while it lives; scopes nest, and the innermost wins, so
// a library's registration that calls a lower library's keeps each in its own module.
class LuaModuleScope {
public:
    explicit LuaModuleScope(std::string_view module);
    ~LuaModuleScope();
    LuaModuleScope(const LuaModuleScope&) = delete;
    LuaModuleScope& operator=(const LuaModuleScope&) = delete;

private:
    std::string mOuter;
};

}  // namespace engine
