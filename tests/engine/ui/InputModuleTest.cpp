// Injected pointer input reaching the handlers under it: press, release, click, hover, drag,
// drop and scroll, frame by frame as a player would give them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/support/Journal.h"
#include "engine/support/PointerFixture.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine::testing {
namespace {

using Entries = std::vector<std::string>;

// Notes every pointer notification it gets, by object name.
class Probe final : public MonoBehaviour,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerClickHandler,
                    public IPointerEnterHandler,
                    public IPointerExitHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData& data) override { Note("click " + std::to_string(data.clickCount)); }
    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }

private:
    void Note(const std::string& what) { Journal::Add(name() + "." + what); }
};

class DragProbe final : public MonoBehaviour,
                        public IInitializePotentialDragHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IDropHandler,
                        public IScrollHandler {
public:
    void OnInitializePotentialDrag(PointerEventData&) override { Journal::Add(name() + ".potential"); }
    void OnBeginDrag(PointerEventData&) override { Journal::Add(name() + ".begin"); }
    void OnDrag(PointerEventData& data) override {
        Journal::Add(name() + ".drag " + std::to_string(static_cast<int>(data.delta.x)));
    }
    void OnEndDrag(PointerEventData&) override { Journal::Add(name() + ".end"); }
    void OnDrop(PointerEventData&) override { Journal::Add(name() + ".drop"); }
    void OnScroll(PointerEventData& data) override {
        Journal::Add(name() + ".scroll " + std::to_string(static_cast<int>(data.scrollDelta.y)));
    }
};

// Destroys its own object at once when it gets the chosen notification.
class SelfDestroyer final : public MonoBehaviour,
                            public IPointerEnterHandler,
                            public IPointerDownHandler,
                            public IPointerUpHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Fire("enter"); }
    void OnPointerDown(PointerEventData&) override { Fire("down"); }
    void OnPointerUp(PointerEventData&) override { Fire("up"); }

    std::string on;

private:
    void Fire(const std::string& what) {
        if (what != on) return;
        Journal::Add(name() + "." + what + " destroys itself");
        Object::DestroyImmediate(gameObject());
    }
};

class InputModuleTest : public PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        // A button at the centre with a label inside; a panel at the left.
        button = AddImage("button", canvas->rectTransform(), {200, 100}, {});
        button->gameObject()->AddComponent<Probe>();
        label = AddImage("label", button->transform(), {50, 50}, {});
        panel = AddImage("panel", canvas->rectTransform(), {100, 100}, {-300, 0});
        Move({700, 500});
        Journal::Clear();
    }

    // Moves with the button as it is.
    static void Move(const Vector2& point) { Pointer(point, Input::GetMouseButton(0)); }
    static void Press(const Vector2& point) { Pointer(point, true); }
    static void Release(const Vector2& point) { Pointer(point, false); }

    Image* button = nullptr;
    Image* label = nullptr;
    Image* panel = nullptr;
    const Vector2 centre{400, 300};
    const Vector2 onPanel{100, 300};
};

TEST_F(InputModuleTest, APressAndReleaseOverTheButtonGiveDownUpThenClick) {
    // The press lands on the label, which handles nothing; the button above it takes it.
    Press(centre);
    Release(centre);
    EXPECT_EQ(Journal::Take(), (Entries{"button.enter", "button.down", "button.up", "button.click 1"}));
    Press(centre);
    Release(centre);
    EXPECT_EQ(Journal::Take(), (Entries{"button.down", "button.up", "button.click 2"}));
}

TEST_F(InputModuleTest, AReleaseElsewhereGivesUpButNoClick) {
    Press(centre);
    Move(onPanel);
    Release(onPanel);
    EXPECT_EQ(Journal::Take(), (Entries{"button.enter", "button.down", "button.exit", "button.up"}));
    // Pressed elsewhere and released over the button: no click either.
    Press(onPanel);
    Release(centre);
    EXPECT_EQ(Journal::Take(), (Entries{"button.enter"}));
}

TEST_F(InputModuleTest, HoveringEntersAndExitsOnceAlongTheHierarchy) {
    label->gameObject()->AddComponent<Probe>();
    Move({400 + 90, 300});  // on the button, beside the label
    Move(centre);           // onto the label, still inside the button
    Move(centre);
    Move(onPanel);
    Move({700, 500});
    EXPECT_EQ(Journal::Take(), (Entries{"button.enter", "label.enter", "label.exit", "button.exit"}));
}

TEST_F(InputModuleTest, ADragPastTheThresholdGoesToTheDragHandlerAndEndsWithADrop) {
    button->gameObject()->AddComponent<DragProbe>();
    panel->gameObject()->AddComponent<DragProbe>();
    Press(centre);
    Move({409, 300});  // 9 pixels: still a press
    Move({412, 300});  // past 10: the drag begins, and the press is no click any more
    Move({420, 300});
    Move(onPanel);
    Release(onPanel);
    EXPECT_EQ(Journal::Take(),
              (Entries{"button.enter", "button.down", "button.potential", "button.begin", "button.drag 3",
                       "button.drag 8", "button.exit", "button.drag -320", "button.up", "panel.drop", "button.end"}));
    EXPECT_FALSE(module->GetPointerData(-1)->dragging);
}

TEST_F(InputModuleTest, ShortMovesNeverDragAndStillClick) {
    button->gameObject()->AddComponent<DragProbe>();
    Press(centre);
    Move({405, 305});
    Release({405, 305});
    EXPECT_EQ(Journal::Take(),
              (Entries{"button.enter", "button.down", "button.potential", "button.up", "button.click 1"}));
}

TEST_F(InputModuleTest, TheWheelScrollsTheHandlerUnderThePointer) {
    panel->gameObject()->AddComponent<DragProbe>();
    Move(onPanel);
    Input::SetMouseScrollDelta({0, -2});
    RunFrames(2);
    EXPECT_EQ(Journal::Take(), (Entries{"panel.scroll -2"}));
}

TEST_F(InputModuleTest, ATouchPressesClicksAndLeavesWhenLifted) {
    Input::SetTouch({.fingerId = 3, .position = centre, .deltaPosition = {}, .phase = TouchPhase::Began});
    RunFrames(1);
    Input::SetTouch({.fingerId = 3, .position = centre, .deltaPosition = {}, .phase = TouchPhase::Ended});
    RunFrames(1);
    EXPECT_EQ(Journal::Take(), (Entries{"button.enter", "button.down", "button.up", "button.click 1", "button.exit"}));
    EXPECT_EQ(module->GetPointerData(3), nullptr);
}

// The label under the pointer destroys itself from one of its handlers: the module must not
// reach it again, the rest of the press goes on, and the button beneath works afterwards.
TEST_F(InputModuleTest, AHitThatDestroysItselfInAHandlerIsNotReachedAgain) {
    struct Case {
        const char* on;
        Entries expected;
    };
    const Case cases[] = {
        {"enter", {"label.enter destroys itself", "button.enter", "button.exit", "button.enter"}},
        {"down", {"button.enter", "label.down destroys itself", "button.exit", "button.enter"}},
        {"up", {"button.enter", "label.up destroys itself", "button.exit"}},
    };
    // The hovered label's end leaves the hover; the next frame enters what is under the pointer.
    Object::DestroyImmediate(label->gameObject());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on);
        label = AddImage("label", button->transform(), {50, 50}, {});
        label->gameObject()->AddComponent<SelfDestroyer>()->on = c.on;
        Move({700, 500});
        Journal::Clear();
        Press(centre);
        Release(centre);
        EXPECT_EQ(Journal::Take(), c.expected);
        EXPECT_EQ(button->transform().childCount(), 0);
        Press(centre);
        Release(centre);
        EXPECT_EQ(Journal::Take().back().rfind("button.click", 0), 0u) << "the button beneath still clicks";
        Move({700, 500});
    }
}

// The event system and its input module find each other again once components change: a module
// taken away stops the input, a new one takes it up, and a new event system drives the module.
TEST_F(InputModuleTest, AnInputModuleOrEventSystemTakenAwayAndAddedAnewTakesTheInputUpAgain) {
    Object::DestroyImmediate(module);
    Press(centre);
    Release(centre);
    EXPECT_EQ(Journal::Take(), Entries{});
    module = events->AddComponent<StandaloneInputModule>();
    Press(centre);
    Release(centre);
    EXPECT_EQ(Journal::Take(), (Entries{"button.enter", "button.down", "button.up", "button.click 1"}));
    // And the module finds a new event system in place of the one it worked for.
    Object::DestroyImmediate(events->GetComponent<EventSystem>());
    events->AddComponent<EventSystem>();
    Press(centre);
    Release(centre);
    EXPECT_EQ(Journal::Take(), (Entries{"button.down", "button.up", "button.click 2"}));
}

}  // namespace
}  // namespace engine::testing
