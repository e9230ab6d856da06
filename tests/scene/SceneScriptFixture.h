#pragma once
// One Lua environment over the scene utilities' registrations, emptied scene after each test,
// and the three ways the tests talk to the scripts: run a chunk, read an expression, catch the
// error a chunk raises.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaException.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/scene/Scene.h"
#include "scene/lua/wrap_scene.h"

namespace qotest {

class SceneScriptFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::LuaGameObject::Register();
        Qolibs::RegisterSceneLua();
        env.emplace();
    }
    void TearDown() override {
        env.reset();
        engine::Scene::DestroyAll();
    }

    void Run(const std::string& chunk) { env->DoString(chunk, "test"); }
    template <class T>
    T Eval(const std::string& expression) {
        Run("__v = " + expression);
        return env->Global().Get<T>("__v");
    }
    std::string ErrorOf(const std::string& chunk) {
        try {
            Run(chunk);
        } catch (const engine::LuaException& e) {
            return e.what();
        }
        return "(no error)";
    }

    std::optional<engine::LuaEnv> env;
};

}  // namespace qotest
