/*
 * Boots a Lua script from a scene object and checks the way from component to script and back. The
 * component loads the file named by its luaPath after a delay counted in player frames, then calls
 * the script's setup with the scene object. The script answers through the log, which the test
 * reads. The Lua environment is the shared LuaModule instance, so each test has to leave it
 * closed.
 */
#include "core/script/ScriptHostCallLua.h"

#include <gtest/gtest.h>

#include "../LogCapture.h"
#include "../ScratchGame.h"
#include "core/script/LuaModule.h"
#include "engine/player/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

class ScriptHostCallLuaTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Player::SetFixedStep(true); }
    // Scene objects go first, while the environment their scripts use is still open. The shared
    // module is then reset and closed so that no globals reach the next test.
    void TearDown() override {
        engine::Scene::DestroyAll();
        Qolibs::LuaModule::Instance().Reset();
        Qolibs::LuaModule::Instance().Close();
    }
    qotest::LogCapture logs;
    qotest::ScratchGame scratch;
};

TEST_F(ScriptHostCallLuaTest, BootsItsScriptAfterOneSecondAndHandsItsSceneObjectToSetup) {
    scratch.Packaged("tools/host.lua",
                     "local host = {}\n"
                     "function host.setup(self, go)\n"
                     "  Qolibs.Debuger.Log('setup ' .. tostring(self == host) .. ' ' .. go.name)\n"
                     "  kept = go\n"
                     "end\n"
                     "return host");
    engine::GameObject* object = engine::GameObject::Create("Host");
    // The path is set after AddComponent returns, which is early enough because the component does
    // not need it before frames run.
    object->AddComponent<Qolibs::ScriptHostCallLua>()->luaPath = "tools/host.lua";
    // Fixed steps make time depend on the number of frames alone: nothing may happen within 59
    // frames, and setup must have run by frame 62.
    for (int i = 0; i < 59; ++i) engine::Player::RunFrame();
    EXPECT_EQ(logs.Count(engine::LogType::Log, "setup"), 0);
    for (int i = 0; i < 3; ++i) engine::Player::RunFrame();
    EXPECT_EQ(logs.Count(engine::LogType::Log, "App Info ==> setup true Host"), 1);

    // The Lua global `kept` still holds the object at this point, so the check below sees a live
    // Lua reference to a destroyed object.
    engine::Object::DestroyImmediate(object);
    engine::LuaArgs dead = Qolibs::LuaModule::Instance().Env()->DoString("return IsNull(kept)", "check");
    EXPECT_EQ(std::get<bool>(dead.at(0)), true) << "a destroyed scene object reads as dead";
}

TEST_F(ScriptHostCallLuaTest, ThePersistentCopyIsPreferred) {
    scratch.Persistent("tools/host.lua", "return 1");
    EXPECT_EQ(Qolibs::ScriptHostCallLua::GetLuaScriptPath("tools/host.lua"),
              (scratch.root / "data").string() + "/GameRes/tools/host.lua");
    // No persistent copy of this file exists, so the packaged path is returned, although no file
    // exists there either.
    EXPECT_EQ(Qolibs::ScriptHostCallLua::GetLuaScriptPath("tools/other.lua"), scratch.Game() + "/tools/other.lua");
}

}  // namespace
