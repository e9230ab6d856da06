// The toggle, slider, input field and drop-down as their users change them: what they hold and
// when they tell their listeners.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SendMessage.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTemplateTypes.h"

namespace engine::testing {
namespace {

using Texts = std::vector<std::string>;

// Listeners append to `heard` in call order, so comparing the whole vector checks the values,
// their order and that no extra notification came.
class WidgetTest : public SceneFixture {
protected:
    template <class T>
    T* Make(const char* name) {
        return GameObject::Create(name)->AddComponent<T>();
    }
    Texts heard;
};

TEST_F(WidgetTest, AToggleFlipsOnClickAndTellsEachChangeOnce) {
    auto* toggle = Make<Toggle>("toggle");
    toggle->onValueChanged().AddListener([this](bool on) { heard.push_back(on ? "on" : "off"); });
    // The toggle starts on, so this click gives the first "off". SetIsOn(false) then changes
    // nothing and stays silent, the silent setter turns it on, SetIsOn(true) again changes
    // nothing, and the last click gives the second "off".
    EventSystem::ExecutePointerClick(toggle->gameObject());
    toggle->SetIsOn(false);
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetIsOn(true);
    EventSystem::ExecutePointerClick(toggle->gameObject());
    EXPECT_EQ(heard, (Texts{"off", "off"}));
    EXPECT_FALSE(toggle->isOn());
}

TEST_F(WidgetTest, NothingTakesInputUnderAGroupThatIsNotInteractable) {
    GameObject* panel = GameObject::Create("panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    auto* button = Make<Button>("button");
    auto* toggle = Make<Toggle>("toggle");
    // The group was switched off before the widgets became its children, so they must respect the
    // state of a parent they join later, not just a change made while they are below it.
    button->transform().SetParent(&panel->transform());
    toggle->transform().SetParent(&panel->transform());
    button->onClick().AddListener([this] { heard.push_back("click"); });
    button->Click();
    EventSystem::ExecutePointerClick(toggle->gameObject());
    EXPECT_TRUE(heard.empty());
    // A toggle is on by default, so still being on shows that the click was refused rather than
    // taken silently.
    EXPECT_TRUE(toggle->isOn());
    group->SetInteractable(true);
    button->Click();
    EXPECT_EQ(heard, Texts{"click"});
}

TEST_F(WidgetTest, ASliderKeepsItsValueInRangeAndWholeWhenAsked) {
    auto* slider = Make<Slider>("slider");
    // std::to_string writes six decimals; four characters are enough to tell the values apart, as
    // "10.000000" becomes "10.0" and "2.500000" becomes "2.50".
    slider->onValueChanged().AddListener([this](float v) { heard.push_back(std::to_string(v).substr(0, 4)); });
    // The value 0 still fits the wider range, so nothing is heard here. The next call asks for 12
    // and is held at 10.
    slider->SetMaxValue(10);
    slider->SetValue(12);
    slider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
    slider->SetWholeNumbers(true);  // 2.5 rounds to the even 2
    slider->SetNormalizedValue(0.5f);
    // -3 is held at the minimum 0 without a notification, so the SetValue(0) after it finds no
    // change and is silent too. That leaves four entries for the whole test.
    slider->SetValueWithoutNotify(-3);
    slider->SetValue(0);
    EXPECT_EQ(heard, (Texts{"10.0", "2.50", "2.00", "5.00"}));
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(WidgetTest, TypingEditsOnceEachAndEndsAtTheLineEndButNotWhileDisabled) {
    auto* field = Make<InputField>("field");
    auto* shown = field->gameObject()->AddComponent<Text>();
    field->SetTextComponent(shown);
    field->onValueChanged().AddListener([this](const std::string& t) { heard.push_back("changed " + t); });
    field->onEndEdit().AddListener([this](const std::string& t) { heard.push_back("end " + t); });
    field->TypeText("ignored, no focus");
    EventSystem::ExecutePointerClick(field->gameObject());
    field->TypeText("h\xC3\xA9");  // "hé": two bytes for the accent
    // One call is one edit, however many keys it holds: two backspaces and a letter give a single
    // "changed y". The first backspace must take both bytes of the accented letter; going byte by
    // byte would leave "hy".
    field->TypeText("\b\by");
    field->TypeText("\b");
    field->TypeText("\b");  // empty already: no edit
    // The newline ends the edit: "ok" is reported as changed and then as ended, the rest of the
    // call is dropped, and the field loses focus, so "after" is ignored as well.
    field->TypeText("ok\nlost");
    field->TypeText("after");
    EXPECT_EQ(heard, (Texts{"changed h\xC3\xA9", "changed y", "changed ", "changed ok", "end ok"}));
    EXPECT_EQ(shown->text(), "ok");

    heard.clear();
    field->SetTextWithoutNotify("quiet");
    field->SetText("loud");
    // Setting the text it already holds is no change, so "changed loud" is heard once.
    field->SetText("loud");
    field->ActivateInputField();
    // Disabling a field that is being edited ends the edit and reports its text, which is where
    // "end loud" comes from. The typing after it finds no active field.
    field->SetEnabled(false);
    field->TypeText("x");
    EXPECT_EQ(heard, (Texts{"changed loud", "end loud"}));
}

// Notes each message it takes; it takes only "Ping".
class PingReceiver final : public MonoBehaviour, public MessageReceiver {
public:
    // The return value tells the sender whether the message was taken, so a method other than
    // "Ping" is answered with false and leaves the count alone.
    bool ReceiveMessage(std::string_view method, const std::string&) override {
        if (method != "Ping") return false;
        ++pings;
        return true;
    }
    int pings = 0;
};

TEST_F(WidgetTest, AButtonFromATemplateSendsItsHandlersToItsTargetsAndACopyToItsOwn) {
    UiTemplateTypes::Register();
    // Targets and handlers pair up by position: Target gets "Ping", Target gets "Pong", Gone gets
    // "Ping". The button names objects beside it, one of which comes later in the list, so names
    // can only be resolved once the whole tree exists.
    const ObjectTemplate panel("Panel", R"({"name": "Panel", "rect": {}, "children": [
        {"name": "Target", "rect": {}},
        {"name": "Press", "rect": {}, "components": [{"type": "Button", "fields": {
            "onClickTargets": ["Target", "Target", "Gone"], "onClickHandlers": ["Ping", "Pong", "Ping"]}}]},
        {"name": "Gone", "rect": {}}]})");
    GameObject* original = panel.Instantiate();
    // The copy is taken before the receivers are added and before Gone is destroyed. Each tree
    // therefore gets a receiver of its own, and the copy keeps its Gone.
    GameObject* copy = Object::Instantiate(original);
    auto* heard = original->transform().Find("Target")->gameObject()->AddComponent<PingReceiver>();
    auto* copyHeard = copy->transform().Find("Target")->gameObject()->AddComponent<PingReceiver>();
    Object::DestroyImmediate(original->transform().Find("Gone")->gameObject());

    original->transform().Find("Press")->gameObject()->GetComponent<Button>()->Click();
    EXPECT_EQ(heard->pings, 1) << "Pong has no receiver; the gone target is passed over";
    EXPECT_EQ(copyHeard->pings, 0);
    copy->transform().Find("Press")->gameObject()->GetComponent<Button>()->Click();
    EXPECT_EQ(copyHeard->pings, 1) << "the copy's click reaches the copy's target";
    EXPECT_EQ(heard->pings, 1);
    // Child 1 is Press. All three names come back because the copy's targets lie in the copy; had
    // they still pointed into the original, the third would have been destroyed with it.
    EXPECT_EQ(ObjectTemplate::Capture(*copy)["children"][1]["components"][0]["fields"]["onClickTargets"],
              nlohmann::json::parse(R"(["Target", "Target", "Gone"])"));
}

TEST_F(WidgetTest, AnInputFieldsContentTypeFiltersWhatIsTypedButNotWhatIsSet) {
    using ContentType = InputField::ContentType;
    // Each case is typed into an empty field in one call. A whole number takes digits and a minus
    // at the very start, so "-1.5e-3x" leaves "-153"; a decimal also takes its first point, so
    // "-1.5e-3.x" leaves "-1.53".
    struct Case {
        ContentType type;
        std::string typed;
        std::string text;
    };
    const Case cases[] = {
        {ContentType::Standard, "-1.5e-3x", "-1.5e-3x"},
        {ContentType::IntegerNumber, "-1.5e-3x", "-153"},
        {ContentType::IntegerNumber, "4-2", "42"},
        {ContentType::DecimalNumber, "-1.5e-3.x", "-1.53"},
        {ContentType::DecimalNumber, "..7", ".7"},
        {ContentType::Password, "a b", "a b"},
    };
    auto* field = Make<InputField>("field");
    for (const Case& c : cases) {
        field->SetContentType(c.type);
        // All cases share one field, so it is emptied first: what is accepted depends on the text
        // already there, such as a minus only at the start or a single point.
        field->SetTextWithoutNotify("");
        field->ActivateInputField();
        field->TypeText(c.typed);
        EXPECT_EQ(field->text(), c.text) << c.typed;
    }
    field->SetContentType(ContentType::IntegerNumber);
    // The filter works on typing alone; text set from code is kept as it is, even under a number
    // type.
    field->SetText("not a number");
    EXPECT_EQ(field->text(), "not a number");
}

TEST_F(WidgetTest, ADropdownShowsTheChosenOptionAndKeepsItsValueAmongTheOptions) {
    auto* dropdown = Make<Dropdown>("dropdown");
    auto* caption = dropdown->gameObject()->AddComponent<Text>();
    dropdown->SetCaptionText(caption);
    dropdown->onValueChanged().AddListener([this](int v) { heard.push_back(std::to_string(v)); });
    dropdown->AddOptions(std::vector<std::string>{"low", "mid", "high"});
    EXPECT_EQ(caption->text(), "");  // added, not shown yet
    dropdown->RefreshShownValue();
    EXPECT_EQ(caption->text(), "low");
    // Three options make 2 the highest index, so 7 becomes 2 and listeners hear "2", not "7".
    // Setting 2 again is then no change.
    dropdown->SetValue(7);
    EXPECT_EQ(caption->text(), "high");
    dropdown->SetValue(2);
    // Only the listeners are left out: the caption still moves to "mid".
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(caption->text(), "mid");
    EXPECT_EQ(heard, Texts{"2"});
}

}  // namespace
}  // namespace engine::testing
