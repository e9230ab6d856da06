#pragma once
// One Lua environment over the story and scene registrations for the view tests, with a test
// class "StoryTest.Find(name)" handing a scene object found by name or path to the scripts (as
// a game's loaded template would be), and the calls the tests make: run a chunk, read a value.
#include <memory>
#include <optional>
#include <string>

#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/scene/GameObject.h"
#include "scene/lua/wrap_scene.h"
#include "story/lua/wrap_story.h"

namespace qotest {

struct StoryTestFinder {};

class StoryScript {
public:
    StoryScript() {
        engine::LuaGameObject::Register();
        Qolibs::RegisterSceneLua();
        Qolibs::RegisterStoryLua();
        static const bool registered = [] {
            engine::LuaRegistry::Instance().Class<StoryTestFinder>("StoryTest").StaticFunction(
                "Find", [](std::string name) -> std::unique_ptr<engine::LuaGameObject> {
                    engine::GameObject* found = engine::GameObject::Find(name);
                    return found ? std::make_unique<engine::LuaGameObject>(found) : nullptr;
                });
            return true;
        }();
        (void)registered;
        env.emplace();
    }

    void Run(const std::string& chunk) { env->DoString(chunk, "test"); }
    template <class T>
    T Eval(const std::string& expression) {
        Run("__v = " + expression);
        return env->Global().Get<T>("__v");
    }

    std::optional<engine::LuaEnv> env;
};

}  // namespace qotest
