// The scripts' view of the widgets: their events by name, values through properties, and a
// widget's event held past its widget reading as dead.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaException.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/wrap_engine.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/lua/wrap_ui_events.h"
#include "engine/ui/lua/wrap_ui_widgets.h"

namespace engine::testing {
namespace {

// Gives each test one GameObject carrying a Button, a Toggle and a Slider, which scripts reach
// through the global `widgets`. The C++ pointers below refer to the same components, so a test can
// act from Lua and check the result from C++, or the other way round.
class LuaWidgetTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        LuaGameObject::Register();
        RegisterEngineMathLua();
        RegisterEngineUiLua();
        RegisterEngineTextLua();
        RegisterUIEventLua();
        RegisterUIWidgetsLua();
        // The environment is built once all the bindings above are registered, and the global set
        // below needs it in place.
        env.emplace();
        widgets = GameObject::Create("widgets");
        button = widgets->AddComponent<Button>();
        toggle = widgets->AddComponent<Toggle>();
        slider = widgets->AddComponent<Slider>();
        // The environment owns only the small LuaGameObject wrapper. The GameObject itself belongs
        // to the scene, which is why the fixture keeps a plain pointer to it.
        env->Global().Set("widgets", env->MakeOwnedRef(std::make_unique<LuaGameObject>(widgets)));
    }
    void TearDown() override {
        // Ends the environment, with any listeners and references the scripts still hold, while
        // the scene that they refer to exists.
        env.reset();
        SceneFixture::TearDown();
    }

    // Optional so that SetUp decides when it is built and TearDown when it ends, rather than the
    // fixture's own construction and destruction.
    std::optional<LuaEnv> env;
    GameObject* widgets = nullptr;
    Button* button = nullptr;
    Toggle* toggle = nullptr;
    Slider* slider = nullptr;
};

TEST_F(LuaWidgetTest, ScriptsListenToWidgetsAndSetTheirValues) {
    // `once` is kept in a local because RemoveListener has to be given the same function value
    // that AddListener got; a second, equal-looking function would be another listener.
    env->DoString(R"(
        log = ""
        local button = widgets:GetComponent("Button")
        local once = function() log = log .. "c" end
        button.onClick:AddListener(once)
        button:Click()
        button.onClick:RemoveListener(once)
        button:Click()
        local toggle = widgets:GetComponent("Toggle")
        toggle.onValueChanged:AddListener(function(on) log = log .. tostring(on) end)
        toggle.isOn = false
        toggle:SetIsOnWithoutNotify(true)
        local slider = widgets:GetComponent("Slider")
        slider.maxValue = 4
        slider.wholeNumbers = true
        slider.onValueChanged:AddListener(function(v) log = log .. "/" .. v end)
        slider.value = 2.6
        normalized = slider.normalizedValue
        data = Engine.PointerEventData()
        data.position = Engine.Vector2(3, 4)
        px = data.position.x
    )",
                  "test");
    // The first click adds "c" and the second, after the removal, nothing. Turning the toggle off
    // adds "false", while the silent set back to true adds nothing. 2.6 rounds to 3 under
    // wholeNumbers and arrives as a Lua float, hence "/3.0".
    EXPECT_EQ(env->Global().Get<std::string>("log"), "cfalse/3.0");
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(slider->value(), 3);
    // 3 on a range from 0 to 4.
    EXPECT_EQ(env->Global().Get<double>("normalized"), 0.75);
    EXPECT_EQ(env->Global().Get<double>("px"), 3);
}

TEST_F(LuaWidgetTest, AnEventKeptPastItsWidgetIsDead) {
    env->DoString("kept = widgets:GetComponent('Button').onClick", "test");
    // Only the Button goes; its GameObject and the environment live on, so the error must come
    // from the kept event itself.
    Object::DestroyImmediate(button);
    EXPECT_THROW(env->DoString("kept:AddListener(function() end)", "test"), LuaException);
}

TEST_F(LuaWidgetTest, FieldsAndDropDownsHandTheirLabelsToScripts) {
    GameObject* labels = GameObject::Create("labels");
    labels->AddComponent<RectTransform>();
    Text* label = labels->AddComponent<Text>();
    auto* field = widgets->AddComponent<InputField>();
    field->SetTextComponent(label);
    widgets->AddComponent<Dropdown>()->SetCaptionText(label);
    // Both widgets share one Text, so a size written through the field's label must read back
    // through the dropdown's caption.
    env->DoString(R"(
        widgets:GetComponent("InputField").textComponent.fontSize = 31
        caption = widgets:GetComponent("Dropdown").captionText.fontSize
    )",
                  "test");
    EXPECT_EQ(label->fontSize(), 31);
    EXPECT_EQ(env->Global().Get<double>("caption"), 31);
    Object::DestroyImmediate(field);
    // Takes the Text down with its object, while the Dropdown that names it as its caption stays.
    Object::DestroyImmediate(labels);
    // The comparison runs inside Lua, so the destroyed label has to reach the script as a real nil
    // and not as a dead wrapper.
    env->DoString("none = widgets:GetComponent('Dropdown').captionText == nil", "test");
    EXPECT_TRUE(env->Global().Get<bool>("none"));
}

}  // namespace
}  // namespace engine::testing
