// The scripts' view of interface objects: value classes, weakly held transforms and graphics,
// and the object's transform and components by type name.
#include <gtest/gtest.h>

#include <optional>

#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaException.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/wrap_engine.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {
namespace {

// Exposes a small canvas, panel and image hierarchy to Lua and checks that script changes reach
// the C++ components and that destroyed ones are noticed. SetUp registers the bindings, opens the
// environment, builds the scene and publishes the panel object as a global. Tests get from there
// to its transform and image in Lua, then compare Lua globals or the component pointers. The scene
// owns the objects; canvas, panel and image are plain pointers into it.
class LuaUiTest : public SceneFixture {
protected:
    void TearDown() override {
        // Closing the environment first releases the script's references while the scene objects
        // still exist.
        env.reset();
        SceneFixture::TearDown();
    }
    void SetUp() override {
        SceneFixture::SetUp();
        LuaGameObject::Register();
        RegisterEngineMathLua();
        RegisterEngineUiLua();
        // The environment installs the classes registered when it opens.
        env.emplace();
        Screen::SetSize(1920, 1080);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        panel = GameObject::Create("panel");
        panel->AddComponent<RectTransform>()->SetParent(&canvas->transform());
        image = panel->AddComponent<Image>();
        env->Global().Set("panel", env->MakeOwnedRef(std::make_unique<LuaGameObject>(panel)));
    }

    std::string ErrorOf(const std::string& chunk) {
        try {
            env->DoString(chunk, "test");
        } catch (const LuaException& e) {
            return e.message();
        }
        return "";
    }

    // Optional, so that the environment is not constructed with the fixture but only by emplace,
    // once registration is done.
    std::optional<LuaEnv> env;
    Canvas* canvas = nullptr;
    GameObject* panel = nullptr;
    Image* image = nullptr;
};

TEST_F(LuaUiTest, ScriptsPlaceRectanglesAndColourImagesThroughTheirComponents) {
    // The values checked later are left as globals, while rect and image are locals of the chunk.
    // A component name that matches nothing on the panel gives nil and not an error, whether the
    // name is a plausible type or nonsense.
    env->DoString(R"(
        local rect = panel.transform
        rect.sizeDelta = Engine.Vector2(300, 40)
        rect.anchoredPosition = Engine.Vector2(5, 6)
        rect.localEulerAngles = Engine.Vector3(0, 0, 30)
        local image = panel:GetComponent("Image")
        image.color = Engine.Color(1, 0, 0, 0.5)
        image.fillAmount = 2
        width = rect.rect.width
        angle = rect.localEulerAngles.z
        fill = image.fillAmount
        parentName = rect.parent.name
        missing = panel:GetComponent("RawImage") == nil and panel:GetComponent("Nonsense") == nil
        same = panel:GetComponent("RectTransform").sizeDelta.x
    )",
                  "test");
    // transform() is typed as the base class, so the cast recovers the rectangle. The assert ends
    // the test before a null pointer could be used.
    auto* rect = dynamic_cast<RectTransform*>(&panel->transform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->sizeDelta(), (Vector2{300, 40}));
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{5, 6}));
    EXPECT_EQ(image->color(), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(env->Global().Get<double>("width"), 300);
    // The angle is compared with a tolerance, as it may pick up rounding on its way through the
    // stored rotation.
    EXPECT_NEAR(env->Global().Get<double>("angle"), 30, 1e-4);
    // The script wrote 2, and the fill amount is clamped to 1.
    EXPECT_EQ(env->Global().Get<double>("fill"), 1);
    EXPECT_EQ(env->Global().Get<std::string>("parentName"), "Canvas");
    EXPECT_TRUE(env->Global().Get<bool>("missing"));
    // Looking the transform up by type name reaches the same rectangle that panel.transform
    // changed.
    EXPECT_EQ(env->Global().Get<double>("same"), 300);
}

TEST_F(LuaUiTest, ADestroyedComponentReadsAsNullAndRaisesOnUse) {
    env->DoString("image = panel:GetComponent('Image'); rect = panel.transform", "test");
    // Only the image goes; the panel and its transform live on, so rect is still valid in the next
    // chunk. The image member must not be used after this.
    Object::DestroyImmediate(image);
    env->DoString("gone = IsNull(image); kept = IsNull(rect)", "test");
    EXPECT_TRUE(env->Global().Get<bool>("gone"));
    EXPECT_FALSE(env->Global().Get<bool>("kept"));
    EXPECT_NE(ErrorOf("image.color = Engine.Color(0, 0, 0, 1)").find("destroyed"), std::string::npos);
    // The transform dies with its object, so the rect reference kept since the first chunk now
    // raises as well.
    Object::DestroyImmediate(panel);
    EXPECT_NE(ErrorOf("local p = rect.position").find("destroyed"), std::string::npos);
}

TEST_F(LuaUiTest, ValueClassesCarryTheirFields) {
    // Expected results: the point (5, 19) lies inside the 10 by 20 rectangle, the centre is at 20
    // / 2 = 10, and the length is sqrt(9 + 16) = 5. The yaw goes through a quaternion and back,
    // hence its tolerance.
    env->DoString(R"(
        local q = Engine.Quaternion.Euler(0, 90, 0)
        yaw = q.eulerAngles.y
        local r = Engine.Rect(0, 0, 10, 20)
        inside = r:Contains(Engine.Vector2(5, 19))
        centreY = r.center.y
        length = Engine.Vector3(3, 4, 0).magnitude
        w = Engine.Vector4(1, 2, 3, 4).w
    )",
                  "test");
    EXPECT_NEAR(env->Global().Get<double>("yaw"), 90, 1e-3);
    EXPECT_TRUE(env->Global().Get<bool>("inside"));
    EXPECT_EQ(env->Global().Get<double>("centreY"), 10);
    EXPECT_EQ(env->Global().Get<double>("length"), 5);
    EXPECT_EQ(env->Global().Get<double>("w"), 4);
}

}  // namespace
}  // namespace engine::testing
