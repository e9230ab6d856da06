// Engine.Text: the members scripts use, and a destroyed text held by a script.
#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/wrap_engine.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>

#include "LuaTestSupport.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace luatest {
namespace {

// Drives a Text component from Lua and then inspects the C++ object behind it. SetUp builds a
// scene object with a RectTransform and a Text, and gives the script a reference to that text as
// the global label. The tests run chunks against label and check the outcome in Lua or through the
// text pointer. Classes are registered before the environment opens, and the environment closes
// before the scene is destroyed.
class LuaTextTest : public LuaTest {
protected:
    void SetUp() override {
        LuaTest::SetUp();
        // Engine.Color as far as these scripts build it; the engine's math registration gives it in full.
        engine::LuaRegistry::Instance()
            .Class<engine::Color>("Engine.Color")
            .Constructor<float, float, float, float>()
            .Property("g", [](engine::Color* c) { return c->g; });
        engine::LuaGameObject::Register();
        engine::RegisterEngineTextLua();
        engine::GameObject* object = engine::GameObject::Create("Label");
        object->AddComponent<engine::RectTransform>()->SetSizeDelta({500, 100});
        text = object->AddComponent<engine::Text>();
        env = std::make_unique<engine::LuaEnv>();
        // The environment owns the LuaComponentRef wrapper while the component stays with its game
        // object, so a script can still hold label after the text is gone.
        env->Global().Set("label", env->MakeOwnedRef(std::make_unique<engine::LuaComponentRef<engine::Text>>(text)));
    }
    void TearDown() override {
        env.reset();
        engine::Scene::DestroyAll();
        LuaTest::TearDown();
    }

    engine::Text* text = nullptr;
    std::unique_ptr<engine::LuaEnv> env;
};

TEST_F(LuaTextTest, ScriptsSetWhatTheTextShowsByName) {
    // Enum values read back as plain numbers: MiddleCenter is 4 and Italic is 2. The green value
    // 0.5 is exact in a float, so comparing with == is enough here.
    env->DoString(R"(
        label.text = "<b>Hello</b>"
        label.fontSize = 30
        label.fontStyle = Engine.FontStyle.Italic
        label.color = Engine.Color(1, 0.5, 0, 1)
        label.alignment = Engine.TextAnchor.MiddleCenter
        label.lineSpacing = 1.5
        label.supportRichText = false
        label.horizontalOverflow = Engine.HorizontalWrapMode.Overflow
        label.verticalOverflow = Engine.VerticalWrapMode.Overflow
        label.raycastTarget = false
        assert(label.text == "<b>Hello</b>" and label.fontSize == 30 and label.color.g == 0.5)
        assert(label.alignment == 4 and label.fontStyle == 2 and label.lineSpacing == 1.5)
        assert(label.preferredWidth > 0 and label.preferredHeight > 0)
        assert(label.gameObject.name == "Label")
    )",
                  "text");
    EXPECT_EQ(text->text(), "<b>Hello</b>");
    EXPECT_EQ(text->fontSize(), 30);
    EXPECT_EQ(text->fontStyle(), engine::FontStyle::Italic);
    EXPECT_EQ(text->color(), (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(text->alignment(), engine::TextAnchor::MiddleCenter);
    EXPECT_FALSE(text->supportRichText());
    EXPECT_EQ(text->horizontalOverflow(), engine::HorizontalWrapMode::Overflow);
    EXPECT_EQ(text->verticalOverflow(), engine::VerticalWrapMode::Overflow);
    EXPECT_FALSE(text->raycastTarget());
}

TEST_F(LuaTextTest, ADestroyedTextRaisesALuaError) {
    // The text goes with its object during this call, so no frame has to run first. The text
    // pointer dangles from here on, and the checks go through the script's reference only.
    engine::Object::DestroyImmediate(text->gameObject());
    EXPECT_NE(ErrorOf(*env, "return label.text"), "");
    EXPECT_NE(ErrorOf(*env, "label.fontSize = 3"), "");
}

}  // namespace
}  // namespace luatest
