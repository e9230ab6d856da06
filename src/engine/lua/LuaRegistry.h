#pragma once
// The class and enum bindings of the whole process. Every new LuaEnv installs them; registering
// after an environment exists affects the environments made afterwards.
//
//   LuaRegistry::Instance().Class<LuaLoopTick, ILoopIns>("Qolibs.LuaLoopTick")
//       .StaticProperty("Instance", &LuaLoopTick::Instance)
//       .Method("SetLuaTable", &LuaLoopTick::SetLuaTable);
//   LuaRegistry::Instance().Interface<ILoopIns>();
//   LuaRegistry::Instance().Enum<LogLevel>("Qolibs.LogLevel", {{"All", 0}, {"Trace", 1}});
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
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
        LuaClassInfo& info = Describe<T, Bases...>();
        info.name = name;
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
        LuaEnumInfo& info = LuaEnumOf<E>();
        info.name = name;
        info.values = std::move(values);
        Add(info);
    }

    const std::vector<LuaClassInfo*>& Classes() const { return mClasses; }
    const std::vector<LuaEnumInfo*>& Enums() const { return mEnums; }

private:
    template <class T, class... Bases>
    LuaClassInfo& Describe() {
        static_assert((std::is_base_of_v<Bases, T> && ...), "bases must be base classes of T");
        LuaClassInfo& info = LuaClassOf<T>();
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
};

}  // namespace engine
