// Localised labels across a game reset: the scripts' environment is recreated and "_TT" with it.
#include <gtest/gtest.h>

#include <string>

#include "core/FakeProviders.h"
#include "core/LogCapture.h"
#include "core/ScratchGame.h"
#include "core/launch/Game.h"
#include "core/launch/LanguageMgr.h"
#include "core/launch/LaunchProvider.h"
#include "core/script/LuaModule.h"
#include "engine/player/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "ui/image/LanText.h"

namespace Qolibs {
namespace {

class LanTextResetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::SetFixedStep(true);
        ForgetMissingProviders();
    }
    // Labels are destroyed while the script module is still open, because they hold handles into
    // its environment. Only then is the module reset and closed.
    void TearDown() override {
        engine::Scene::DestroyAll();
        LuaModule::Instance().Reset();
        LuaModule::Instance().Close();
        LanguageMgr::Instance()->RemoveAllEvent();
    }
    // Each call overwrites the same script with another tag, so a label's text tells which
    // environment answered: key 5 gives "first:5" before the reset and "second:5" after it.
    void WriteMain(const std::string& tag) {
        scratch.Packaged("LuaScripts/Main.lua",
                         "function _TT(key) return '" + tag + ":' .. key end\nfunction main() end");
    }

    qotest::LogCapture logs;
    qotest::ScratchGame scratch;
    qotest::FakePlatform platform;
    qotest::FakeScreen screen;
};

TEST_F(LanTextResetTest, AfterAResetLabelsCallTheNewEnvironmentsLookup) {
    WriteMain("first");
    engine::GameObject::Create("GameLaunch");
    Game* game = engine::GameObject::Create("[LAUNCH]")->AddComponent<Game>();
    engine::Player::RunFrame();  // the launch runs "Main"
    engine::GameObject* object = engine::GameObject::Create("label");
    object->AddComponent<engine::RectTransform>();
    auto* label = object->AddComponent<LanText>();
    label->SetLanKey(5);
    ASSERT_EQ(label->text(), "first:5");

    WriteMain("second");
    game->ResetGame();
    // The reset is spread over frames. 62 fixed steps are a little over a second, so the new
    // environment is up before the label is asked again.
    for (int i = 0; i < 62; ++i) engine::Player::RunFrame();
    // The suffix guarantees a language that differs from the current one, and the change is what
    // makes the label look its key up again.
    LanguageMgr::Instance()->SetLanuage(LanguageMgr::Instance()->GetLanuage() + "-changed");
    EXPECT_EQ(label->text(), "second:5");
    EXPECT_EQ(logs.Count(engine::LogType::Warning, "LuaFunction"), 0);  // the old handle was not called
}

}  // namespace
}  // namespace Qolibs
