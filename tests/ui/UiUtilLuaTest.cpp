// The click proxies and the colour, material and drop-down utilities as the scripts call them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaException.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/BtnEx.h"
#include "ui/ColorUtil.h"
#include "ui/MatUtil.h"
#include "ui/lua/wrap_ui.h"
#include "ui/support/UiScripting.h"

namespace Qolibs {
namespace {

// Runs Lua chunks against a small object tree and checks the outcome from both sides: values the
// scripts leave in globals, and the state of the native components the fixture points to. SetUp
// builds a new environment and tree for each test, and scripts reach the tree through the globals
// `root` and `label`. The root carries an image, a button and a drop-down; below it sit an active
// image, an inactive image and a text. The grey material and the scratch colour are static, so
// TearDown has to put them back or they would leak into the next test.
class UiUtilLuaTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        qotest::RegisterUiScripting();
        env.emplace();
        root = engine::GameObject::Create("root");
        root->AddComponent<engine::RectTransform>();
        image = root->AddComponent<engine::Image>();
        button = root->AddComponent<engine::Button>();
        root->AddComponent<engine::Dropdown>();
        child = engine::GameObject::Create("child");
        child->AddComponent<engine::RectTransform>()->SetParent(&root->transform());
        childImage = child->AddComponent<engine::Image>();
        hidden = engine::GameObject::Create("hidden");
        hidden->AddComponent<engine::RectTransform>()->SetParent(&root->transform());
        hiddenImage = hidden->AddComponent<engine::Image>();
        // The greying test relies on this child being inactive, and on its image keeping its own
        // material.
        hidden->SetActive(false);
        label = engine::GameObject::Create("label");
        label->AddComponent<engine::RectTransform>()->SetParent(&root->transform());
        text = label->AddComponent<engine::Text>();
        // The environment takes ownership of the wrapper, while the fixture keeps a plain pointer
        // to the same object for the native checks.
        env->Global().Set("label", env->MakeOwnedRef(std::make_unique<engine::LuaGameObject>(label)));
        env->Global().Set("root", env->MakeOwnedRef(std::make_unique<engine::LuaGameObject>(root)));
        // Tests compare this material by pointer, so its identity matters and not its look.
        MatUtil::SetUIGrayMat(std::make_shared<engine::Material>("UIGray", ""));
    }
    void TearDown() override {
        // The environment goes first, before the base fixture's teardown, so its wrappers do not
        // outlive the objects they were made from.
        env.reset();
        MatUtil::mUiGrayMat.reset();
        ColorUtil::mTmp = {1, 1, 1, 1};
        SceneFixture::TearDown();
    }
    double Number(const char* name) { return env->Global().Get<double>(name); }

    // Optional, so that it can be built after RegisterUiScripting and destroyed before the base
    // TearDown.
    std::optional<engine::LuaEnv> env;
    engine::GameObject* root = nullptr;
    engine::GameObject* child = nullptr;
    engine::GameObject* hidden = nullptr;
    engine::Image* image = nullptr;
    engine::Image* childImage = nullptr;
    engine::Image* hiddenImage = nullptr;
    engine::Button* button = nullptr;
    engine::GameObject* label = nullptr;
    engine::Text* text = nullptr;
};

// GetColor is tried with a packed number and with an eight-digit string, both read as red, green,
// blue, alpha. The failing calls go through pcall, so the chunk runs on and leaves false behind.
TEST_F(UiUtilLuaTest, ColoursByName) {
    env->DoString(R"(
        local C = Qolibs.ColorUtil
        local packed = C.GetColor(0xFF000080)
        r, a = packed.r, packed.a
        local text = C.GetColor("00FF0040")
        g, a2 = text.g, text.a
        local image = root:GetComponent("Image")
        image.color = Engine.Color(0.25, 0.5, 0.75, 1)
        C.SetColorA(image, 0)
        kept = image.color.b
        alpha = image.color.a
        C.SetColor(image, 1, 0, 1, 1)
        tmpR = C.mTmp.r
        ok, err = pcall(C.GetColor, "00FF004")
        missing = pcall(C.SetColorR, nil, 1)
        C.SetColor0X(label:GetComponent("Text"), 0x00FF0080)
    )",
                  "test");
    // A byte is divided by 256, not 255: FF gives 255/256 = 0.99609375 and 80 gives 128/256 = 0.5.
    // Both are exact in binary, so plain equality works.
    EXPECT_EQ(Number("r"), 0.99609375);
    EXPECT_EQ(Number("a"), 0.5);
    EXPECT_EQ(Number("g"), 0.99609375);
    EXPECT_EQ(Number("a2"), 0.25);
    // SetColorA replaces alpha alone: blue stays at 0.75 while alpha drops from 1 to 0.
    EXPECT_EQ(Number("kept"), 0.75);
    EXPECT_EQ(Number("alpha"), 0);
    EXPECT_EQ(Number("tmpR"), 1);
    EXPECT_EQ(image->color(), (engine::Color{1, 0, 1, 1}));
    // Seven digits raise an error instead of being padded or read in part.
    EXPECT_FALSE(env->Global().Get<bool>("ok"));
    // A nil image raises too, unlike the nil arguments the click proxies accept.
    EXPECT_FALSE(env->Global().Get<bool>("missing"));
    EXPECT_EQ(text->color(), (engine::Color{0, 0.99609375f, 0, 0.5f})) << "a text is a graphic the utilities colour";
}

TEST_F(UiUtilLuaTest, ProxiesTakeTheLastListenerAndTheButtonFormClearsTheButton) {
    env->DoString(R"(
        count = 0
        local P = Qolibs.UIComponentProxy
        local button = root:GetComponent("Button")
        button.onClick:AddListener(function() count = count + 100 end)
        P.AddListener(root, function() count = count + 1 end)
        P.AddListener(root, function() count = count + 10 end)
        button:Click()
        P.RemoveListener(button)
        button:Click()
        P.RemoveListener(nil)
        P.AddListener(nil, function() end)
        P.RemoveAllListeners()
    )",
                  "test");
    // The first click adds 100 from the direct listener and 10 from the second proxy listener,
    // which replaced the one adding 1. RemoveListener(button) clears the direct listener as well,
    // so the second click adds nothing.
    EXPECT_EQ(Number("count"), 110);
}

TEST_F(UiUtilLuaTest, GreyingWithChildrenAndAddingOptionsByName) {
    env->DoString(R"(
        Qolibs.MatUtil.UIToGray(root, true)
        local dropdown = root:GetComponent("Dropdown")
        Qolibs.UIDropdownUtil.AddOptionsLua(dropdown, "first")
        options = dropdown.optionCount
        firstText = dropdown:GetOptionText(0)
    )",
                  "test");
    EXPECT_EQ(image->material(), MatUtil::mUiGrayMat);
    EXPECT_EQ(childImage->material(), MatUtil::mUiGrayMat);
    // Greying with children passes over the inactive child.
    EXPECT_NE(hiddenImage->material(), MatUtil::mUiGrayMat);
    EXPECT_EQ(Number("options"), 1);
    EXPECT_EQ(env->Global().Get<std::string>("firstText"), "first");
    env->DoString("Qolibs.MatUtil.UIToEmptyMaterial(root:GetComponent('Image'))", "test");
    EXPECT_EQ(image->material(), engine::Graphic::defaultGraphicMaterial());
}

TEST_F(UiUtilLuaTest, TheExtendedButtonByName) {
    auto* btn = root->AddComponent<BtnEx>();
    env->DoString(R"(
        local btn = root:GetComponent("BtnEx")
        clicks = 0
        btn.OnClick:AddListener(function() clicks = clicks + 1 end)
        btn.OnClick:Invoke()
        btn.tweenType = Qolibs.BtnTweenType.Scale
        btn.scaleSize = 0.5
        btn.soundID = 0
        btn.LongPressEnable = true
        btn.LongPressStandardTime = 0.25
        local data = Engine.PointerEventData()
        btn:OnPointerDown(data)
        pressed = root.transform.localScale.x
        btn:OnPointerUp(data)
        released = root.transform.localScale.x
        btn.IsGrayed = true
        grayedField = btn.Grayed
        btn.Grayed = false
        grayed = btn.IsGrayed
    )", "test");
    // One click comes from Invoke and one from the press and release, which has no frame in
    // between and so stays short of the long press.
    EXPECT_EQ(Number("clicks"), 2);
    EXPECT_EQ(Number("pressed"), 0.5);
    EXPECT_EQ(Number("released"), 1);
    // IsGrayed and Grayed are two names for one state: a write through either is read back through
    // the other.
    EXPECT_TRUE(env->Global().Get<bool>("grayedField"));
    EXPECT_FALSE(env->Global().Get<bool>("grayed"));
    EXPECT_TRUE(btn->LongPressEnable);
    EXPECT_EQ(btn->LongPressStandardTime, 0.25f);
}

}  // namespace
}  // namespace Qolibs
