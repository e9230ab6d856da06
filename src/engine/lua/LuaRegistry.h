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
//
// A library's registration runs through OnDemand, so that start-up names its classes and a class's
// members are described only when something first needs them: a run reaches few of the classes.
#include <cstdint>
#include <deque>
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
        // A completing run describes the class as it was named, though it may be renamed since.
        if (mPass != LuaRegistrationPass::Completing) {
            info.Rename(name);
            info.exposed = true;
        }
        return LuaClassBuilder<T>(info, mPass);
    }

    // A class without a class table: objects of it and of classes derived from it convert, and
    // members registered here are inherited by derived classes.
    template <class T, class... Bases>
    LuaClassBuilder<T> Interface() {
        return LuaClassBuilder<T>(Describe<T, Bases...>(), mPass);
    }

    // A read-only table of integers at `name`; parameters of type E take a number or a name.
    template <class E>
    requires std::is_enum_v<E>
    void Enum(std::string_view name, std::vector<std::pair<std::string, std::int64_t>> values) {
        if (mPass == LuaRegistrationPass::Completing) return;  // placed with the names
        LuaEnumInfo& info = LuaEnumOf<E>(name);
        info.KeepContents();
        info.name = name;
        info.values = std::move(values);
        Add(info);
    }

    // Runs `registration` (Class, Interface and Enum calls, with any other effect it has) now for
    // what environments place at once: its enums and its classes with their names, bases,
    // constructors and liveness checks. The members of its classes are described when something
    // first reads them (an object's metatable, a class table's first touch, reflection), by running
    // it again in full: its other effects must come out the same when repeated. Once a process:
    // calling it again with the same function does nothing. Main thread only, as every
    // registration and every read of a class's members.
    void OnDemand(void (*registration)());
    // Runs a registration OnDemand ran for names alone again, for its members; once.
    void Describe(LuaPendingRegistration& registration);
    // Whether a registration runs again for its members alone, its other effects already made.
    bool Completing() const { return mPass == LuaRegistrationPass::Completing; }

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
    void Run(LuaPendingRegistration& registration, LuaRegistrationPass pass, LuaPendingRegistration* naming);

    std::vector<LuaClassInfo*> mClasses;
    std::vector<LuaEnumInfo*> mEnums;
    std::string mModule;  // of the innermost open LuaModuleScope
    std::deque<LuaPendingRegistration> mOnDemand;  // every registration OnDemand ran, never moved
    LuaRegistrationPass mPass = LuaRegistrationPass::Whole;
    LuaPendingRegistration* mNaming = nullptr;  // the registration run for names, in that pass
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
