#pragma once
// The component classes scripts reach by type name (GameObject:GetComponent("Image")): each name
// finds its component on an object and hands it to Lua as the weak wrapper of its registered
// class. A script may also name the type by that class's table (Engine.RawImage), and any
// wrapper it holds gives back its component. Every type a script can name is also made by the
// component factory under the same name (templates, GoUtil.AddComponent, copies), with its field
// table: adding a script type is the one road to both. Filled once at registration, then only read.
#include <map>
#include <string>

#include "engine/assets/ComponentFactory.h"
#include "engine/lua/LuaBox.h"
#include "engine/lua/LuaClassInfo.h"
#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaStack.h"
#include "engine/lua/LuaThunks.h"
#include "engine/scene/GameObject.h"

namespace engine {

class LuaComponentTypes {
public:
    struct Type {
        Component* (*find)(GameObject&) = nullptr;
        void (*push)(lua_State*, Component*) = nullptr;
        const LuaClassInfo* wrapper = nullptr;  // its script class, for class-table tokens
    };

    // T's wrapper, LuaComponentRef<T>, must be registered as a class.
    template <class T>
    static void Add(const std::string& typeName) {
        // A transform comes with its object and an abstract class has no objects of its own.
        if constexpr (!std::is_abstract_v<T> && !std::is_base_of_v<Transform, T>) {
            ComponentFactory::Instance().Register<T>(typeName);
        }
        types()[typeName] = {[](GameObject& object) -> Component* { return object.GetComponent<T>(); },
                             [](lua_State* L, Component* component) {
                                 auto* ref = new LuaComponentRef<T>(static_cast<T*>(component));
                                 LuaBox::Push(L, ref, LuaClassOf<LuaComponentRef<T>>(), &LuaDelete<LuaComponentRef<T>>);
                             },
                             &LuaClassOf<LuaComponentRef<T>>()};
        components()[&LuaClassOf<LuaComponentRef<T>>()] = [](const void* wrapper) -> Component* {
            return static_cast<const LuaComponentRef<T>*>(wrapper)->get();
        };
    }
    static const Type* Find(const std::string& typeName) {
        const auto found = types().find(typeName);
        return found == types().end() ? nullptr : &found->second;
    }

    // The type a script names at `index` by its type name or by its class table; nullptr for
    // anything else.
    static const Type* FromToken(lua_State* L, int index, std::string* typeName = nullptr);
    // The live component behind a component wrapper at `index`; nullptr for nil, a destroyed
    // component or a value that is no component wrapper.
    static Component* ComponentAt(lua_State* L, int index);
    // Whether the value at `index` is a component wrapper, live or not.
    static bool IsWrapperAt(lua_State* L, int index);

private:
    using ComponentOf = Component* (*)(const void* wrapper);
    static std::map<const LuaClassInfo*, ComponentOf>& components() {
        static std::map<const LuaClassInfo*, ComponentOf> map;
        return map;
    }
    static std::map<std::string, Type, std::less<>>& types() {
        static std::map<std::string, Type, std::less<>> map;
        return map;
    }
};

// A component found for a script, pushed as its wrapper; nil when none.
struct LuaFoundComponent {
    const LuaComponentTypes::Type* type = nullptr;
    Component* component = nullptr;
};

template <>
struct LuaStack<LuaFoundComponent> {
    static void Push(lua_State* L, const LuaFoundComponent& found) {
        if (found.type && found.component)
            found.type->push(L, found.component);
        else
            lua_pushnil(L);
    }
};

}  // namespace engine
