// Click, long-press and drag input under injected pointer input: the order of the trigger's
// events, pass-on to elements underneath, pierce clicks, pointer travel and dragging off screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/support/PointerFixture.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Image.h"
#include "ui/input/DragUI.h"
#include "ui/input/EventClick.h"
#include "ui/input/LongPressOrClickEventTrigger.h"
#include "ui/input/LongTimeComponent.h"

namespace Qolibs {
namespace {

using Events = std::vector<std::string>;

// Counts the clicks an element handles.
class ClickCounter final : public engine::MonoBehaviour, public engine::IPointerClickHandler {
public:
    void OnPointerClick(engine::PointerEventData&) override { ++clicks; }
    int clicks = 0;
};

// Drives the components through injected pointer frames and gathers what they report in `heard`,
// in order of arrival. Tests that loop over cases clear that list and destroy their elements
// between cases, since the next element takes the same place.
class ClickAndDragInputTest : public engine::testing::PointerFixture {
protected:
    // Elements share one size and place, so the order of creation alone decides the stacking: the
    // last one made lies on top and takes the raycast.
    engine::Image* Element(const char* name, engine::Transform& parent) {
        return AddImage(name, parent, {200, 100});
    }
    engine::Image* Element(const char* name) { return Element(name, canvas->rectTransform()); }
    // Press at the centre, hold for `seconds`, release.
    void Press(float seconds) {
        Pointer(centre, true);
        // Time is counted in frames at 60 a second, so 0.1 s is held for 6 frames.
        RunFrames(static_cast<int>(seconds * 60));
        Pointer(centre, false);
    }
    // The four events write to one list, which lets a test check their order against each other
    // and also that an unwanted event stayed silent.
    void Listen(LongPressOrClickEventTrigger* trigger) {
        for (auto [name, event] : {std::pair{"down", &trigger->onPointerDown}, std::pair{"long", &trigger->onLongPress},
                                   std::pair{"up", &trigger->onPointerUp}, std::pair{"click", &trigger->onClick}})
            event->AddListener([this, name = std::string(name)] { heard.push_back(name); });
    }

    const engine::Vector2 centre{400, 300};
    Events heard;
};

TEST_F(ClickAndDragInputTest, TriggerTellsALongPressFromAClick) {
    struct Case {
        float seconds;
        Events expected;
    };
    // 1.2 s is 72 frames and gives a long press, which rules out the click on release. 0.3 s is 18
    // frames, too short for it, and the click follows the up event.
    for (const Case& c : {Case{1.2f, {"down", "long", "up"}}, Case{0.3f, {"down", "up", "click"}}}) {
        SCOPED_TRACE(c.seconds);
        engine::Image* element = Element("trigger");
        auto* trigger = element->gameObject()->AddComponent<LongPressOrClickEventTrigger>();
        Listen(trigger);
        // A frame passes before the first press so that the new component and the canvas have been
        // updated once.
        RunFrames(1);
        Pointer(centre, true);
        // The long press comes while the pointer is still down.
        RunFrames(static_cast<int>(c.seconds * 60));
        if (c.seconds > 1) {
            EXPECT_EQ(heard.back(), "long");
        }
        Pointer(centre, false);
        EXPECT_EQ(heard, c.expected);
        heard.clear();
        // Left in place, this element would share the centre with the one the next case makes.
        engine::GameObject::DestroyImmediate(element->gameObject());
    }
}

TEST_F(ClickAndDragInputTest, TriggerExitEndsThePressSoNoLongPressFires) {
    auto* trigger = Element("trigger")->gameObject()->AddComponent<LongPressOrClickEventTrigger>();
    Listen(trigger);
    RunFrames(1);
    Pointer(centre, true);
    // The element spans 300 to 500 across and 250 to 350 in height, so this point lies outside it
    // while the button is still held.
    Pointer({20, 20}, true);
    // 90 frames are 1.5 s, longer than the 1.2 s hold that gives a long press when the pointer
    // stays.
    RunFrames(90);
    EXPECT_EQ(heard, (Events{"down"}));
}

TEST_F(ClickAndDragInputTest, TriggerPassesTheClickUnderneathWithinItsBudgetAndNeverToItself) {
    engine::Image* lowest = Element("lowest");
    auto* counter = lowest->gameObject()->AddComponent<ClickCounter>();
    Element("middle");
    // The trigger sits on the upper element, whose child takes the raycast: the pass-on must not
    // come back to the trigger's own object.
    engine::Image* upper = Element("upper");
    Element("upperChild", upper->transform());
    auto* trigger = upper->gameObject()->AddComponent<LongPressOrClickEventTrigger>();
    trigger->SetIsPassEvent(true);
    // Two layers are enough to get past `middle`, which has no click handler, and reach `lowest`.
    trigger->SetPassTriggerLayerNum(2);
    Listen(trigger);
    RunFrames(1);
    Press(0.1f);
    // A single click here shows that the pass-on did not come round to the trigger again.
    EXPECT_EQ(heard, (Events{"down", "up", "click"}));
    EXPECT_EQ(counter->clicks, 1);
    // The pass-on flag and the event record last no longer than the handling, so the next press
    // starts afresh.
    EXPECT_FALSE(trigger->mHasPassedEvent);
    EXPECT_EQ(trigger->EventData(), nullptr);
}

// The budget is left at its default, which lets the click reach `middle` and ends there; `lowest`
// would need a larger one.
TEST_F(ClickAndDragInputTest, TriggerBudgetStopsTheWalk) {
    auto* lowest = Element("lowest")->gameObject()->AddComponent<ClickCounter>();
    auto* middle = Element("middle")->gameObject()->AddComponent<ClickCounter>();
    auto* trigger = Element("upper")->gameObject()->AddComponent<LongPressOrClickEventTrigger>();
    trigger->SetIsPassEvent(true);
    RunFrames(1);
    Press(0.1f);
    EXPECT_EQ(middle->clicks, 1);
    EXPECT_EQ(lowest->clicks, 0);
}

// Calls the handler directly so that addresses can be compared. Listeners get the very record
// passed in, not a copy, and EventData is null again once the handler returns, so a listener must
// read it during the call.
TEST_F(ClickAndDragInputTest, ListenersReadTheHandledRecord) {
    auto* trigger = Element("trigger")->gameObject()->AddComponent<LongPressOrClickEventTrigger>();
    engine::BaseEventData* seen = nullptr;
    trigger->onPointerDown.AddListener([&] { seen = trigger->EventData(); });
    engine::PointerEventData record;
    trigger->OnPointerDown(record);
    EXPECT_EQ(seen, &record);
    EXPECT_EQ(trigger->EventData(), nullptr);
}

TEST_F(ClickAndDragInputTest, PierceSkipsThePassGraphicAndRestoresItsFlag) {
    auto* lowest = Element("lowest")->gameObject()->AddComponent<ClickCounter>();
    engine::Image* button = Element("button");
    auto* click = button->gameObject()->AddComponent<EventClick>();
    int called = 0;
    click->AddClick([&] { ++called; });
    click->SetPierce(true);
    // Made last and as large as the screen, the overlay lies over the button and would take a real
    // click. That is why the event below is sent straight to the button.
    engine::Image* overlay = AddImage("overlay", canvas->rectTransform(), {800, 600});
    auto* overlayClicks = overlay->gameObject()->AddComponent<ClickCounter>();
    click->m_passGraphic = overlay;
    RunFrames(1);
    // The click reaches the button as if the overlay let it through.
    engine::PointerEventData record;
    // With no raycast behind this event, the position and the object hit have to be filled in by
    // hand.
    record.position = centre;
    record.pointerCurrentRaycast.gameObject = button->gameObject();
    engine::ExecuteEvents::Execute(button->gameObject(), record, engine::ExecuteEvents::pointerClickHandler);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(lowest->clicks, 1);
    EXPECT_EQ(overlayClicks->clicks, 0);
    // Were the flag left off, later clicks would fall through the overlay.
    EXPECT_TRUE(overlay->raycastTarget());
}

// `plain` lies between the two EventClick elements and does handle clicks, yet with
// SetOnlyPenetrateEvent the click goes past it to `target`.
TEST_F(ClickAndDragInputTest, PierceTakesOnlyAnEventClickWhenAsked) {
    engine::Image* target = Element("target");
    auto* targetClick = target->gameObject()->AddComponent<EventClick>();
    int targetCalled = 0;
    targetClick->AddClick([&] { ++targetCalled; });
    auto* plain = Element("plain")->gameObject()->AddComponent<ClickCounter>();
    auto* click = Element("top")->gameObject()->AddComponent<EventClick>();
    click->SetPierce(true);
    click->SetOnlyPenetrateEvent(true);
    RunFrames(1);
    Press(0.1f);
    EXPECT_EQ(plain->clicks, 0);
    EXPECT_EQ(targetCalled, 1);
}

// The upper element is hit first and pierces to the lower one, which pierces in turn. One call
// each, and one click on `lowest`, show that the chain neither bounces back up nor reaches the
// bottom twice.
TEST_F(ClickAndDragInputTest, StackedPierceClicksEndWithEachCallbackOnce) {
    auto* lowest = Element("lowest")->gameObject()->AddComponent<ClickCounter>();
    std::vector<int> called(2);
    for (int i = 0; i < 2; ++i) {
        auto* click = Element("pierce")->gameObject()->AddComponent<EventClick>();
        click->SetPierce(true);
        click->AddClick([&called, i] { ++called[i]; });
    }
    RunFrames(1);
    Press(0.1f);
    EXPECT_EQ(called, (std::vector<int>{1, 1}));
    EXPECT_EQ(lowest->clicks, 1);
}

TEST_F(ClickAndDragInputTest, PointerTravelDecidesBetweenClickAndLongClick) {
    struct Case {
        float travel;
        float seconds;
        Events expected;
    };
    // The limit on travel lies between the last two distances: 10 px still counts as a click,
    // while 11 px cancels both outcomes, however long the hold.
    for (const Case& c : {Case{0, 0.3f, {"click"}}, Case{10, 0.3f, {"click"}}, Case{0, 1.2f, {"long"}},
                          Case{11, 0.3f, {}}, Case{11, 1.2f, {}}}) {
        SCOPED_TRACE(testing::Message() << c.travel << " px, " << c.seconds << " s");
        engine::Image* element = Element("timer");
        auto* timer = element->gameObject()->AddComponent<LongTimeComponent>();
        timer->onClick.AddListener([this] { heard.push_back("click"); });
        timer->onLongClick.AddListener([this] { heard.push_back("long"); });
        RunFrames(1);
        Pointer(centre, true);
        // The move is a step of its own with the button held, so it counts as travel since the
        // press.
        Pointer({centre.x + c.travel, centre.y}, true);
        RunFrames(static_cast<int>(c.seconds * 60));
        Pointer({centre.x + c.travel, centre.y}, false);
        EXPECT_EQ(heard, c.expected);
        heard.clear();
        engine::GameObject::DestroyImmediate(element->gameObject());
    }
}

// A handler that removes its own component at once: the trigger neither clears its record nor
// passes the notification on afterwards, and the element underneath hears nothing of it.
TEST_F(ClickAndDragInputTest, TriggerRemovedByItsOwnHandlerTouchesNothingAfterwards) {
    using Pick = LongPressOrClickEventTrigger::Event LongPressOrClickEventTrigger::*;
    // Pointers to members name the events, because each case makes its own trigger to apply them
    // to.
    for (auto [name, event] : {std::pair{"down", Pick{&LongPressOrClickEventTrigger::onPointerDown}},
                               std::pair{"up", Pick{&LongPressOrClickEventTrigger::onPointerUp}},
                               std::pair{"click", Pick{&LongPressOrClickEventTrigger::onClick}}}) {
        SCOPED_TRACE(name);
        engine::Image* lowest = Element("lowest");
        auto* counter = lowest->gameObject()->AddComponent<ClickCounter>();
        engine::Image* upper = Element("upper");
        auto* trigger = upper->gameObject()->AddComponent<LongPressOrClickEventTrigger>();
        trigger->SetIsPassEvent(true);
        int removals = 0;
        (trigger->*event).AddListener([&removals, trigger] {
            // Counted before the removal: the listener belongs to an event of the trigger, so its
            // captures should not be used once the trigger is destroyed.
            ++removals;
            engine::Object::DestroyImmediate(trigger);
        });
        RunFrames(1);
        Press(0.1f);
        EXPECT_EQ(removals, 1);
        // The component alone is destroyed. The game object stays, so it can be asked here and has
        // to be removed at the end of the case.
        EXPECT_EQ(upper->gameObject()->GetComponent<LongPressOrClickEventTrigger>(), nullptr);
        // With pass-on enabled, the default budget would otherwise bring the click to `lowest`.
        EXPECT_EQ(counter->clicks, 0) << "no pass-on once the trigger is gone";
        engine::GameObject::DestroyImmediate(lowest->gameObject());
        engine::GameObject::DestroyImmediate(upper->gameObject());
    }
}

TEST_F(ClickAndDragInputTest, LongTimeRemovedByItsClickHandlerResetsNothingAfterwards) {
    engine::Image* element = Element("timer");
    auto* timer = element->gameObject()->AddComponent<LongTimeComponent>();
    timer->onClick.AddListener([this, timer] {
        heard.push_back("click");
        engine::Object::DestroyImmediate(timer);
    });
    RunFrames(1);
    Press(0.1f);
    // One more frame gives a leftover update of the removed component the chance to show itself.
    RunFrames(1);
    EXPECT_EQ(heard, (Events{"click"}));
    EXPECT_EQ(element->gameObject()->GetComponent<LongTimeComponent>(), nullptr);
}

// Calls the drag handlers directly with hand-made records, so positions are exact and may lie
// beyond the screen. The element starts at the centre of the canvas, at local position zero.
class DragUITest : public ClickAndDragInputTest {
protected:
    void SetUp() override {
        ClickAndDragInputTest::SetUp();
        element = Element("dragged");
        drag = element->gameObject()->AddComponent<DragUI>();
        RunFrames(1);
    }
    // The handlers take the record by non-const reference, so callers store the result in a
    // variable before passing it on.
    static engine::PointerEventData At(float x, float y) {
        engine::PointerEventData record;
        record.position = {x, y};
        return record;
    }
    engine::Vector3 Local() const { return element->transform().localPosition(); }

    engine::Image* element = nullptr;
    DragUI* drag = nullptr;
};

TEST_F(DragUITest, FollowsThePointerAndSnapsBackOncePastTheEdge) {
    for (const bool byRelease : {false, true}) {
        SCOPED_TRACE(byRelease ? "release" : "next drag step");
        // Set again for each pass, so both ways of snapping back start from the same place. The
        // depth of 5 is there to show that dragging sets it to 0.
        element->transform().SetLocalPosition({10, 20, 5});
        auto press = At(400, 300);
        drag->OnPointerDown(press);
        auto inside = At(450, 280);
        drag->OnDrag(inside);
        // The pointer moved by (50, -20) since the press, which takes (10, 20) to (60, 0).
        EXPECT_EQ(Local(), (engine::Vector3{60, 0, 0}));
        // Past the right edge of the 800-pixel screen.
        auto past = At(900, 300);
        drag->OnDrag(past);
        // The step that crosses the edge still moves the element: 500 to the right of its start.
        // The snap back comes with the next event, be it a drag or a release.
        EXPECT_GT(element->transform().position().x, 800);
        auto next = At(910, 300);
        if (byRelease)
            drag->OnPointerUp(next);
        else
            drag->OnDrag(next);
        EXPECT_EQ(Local(), (engine::Vector3{10, 20, 0}));
    }
}

TEST_F(DragUITest, ThrottledCallbackRunsOncePerInterval) {
    int called = 0;
    drag->SetLazyDragCall([&] { ++called; }, 1);
    auto press = At(400, 300);
    drag->OnPointerDown(press);
    for (int frame = 0; frame < 150; ++frame) {
        // The pointer wanders between 400 and 404, so it keeps moving but stays far from the edge.
        auto step = At(400 + static_cast<float>(frame % 5), 300);
        drag->OnDrag(step);
        RunFrames(1);
    }
    // 150 frames are 2.5 s, which hold two full intervals of 1. A call at the very start would
    // make it three, so the first one waits out an interval.
    EXPECT_EQ(called, 2);
}

TEST_F(DragUITest, WithoutLimitTheElementMayLeaveTheScreen) {
    drag->isHasLimit = false;
    auto press = At(400, 300);
    drag->OnPointerDown(press);
    auto past = At(2000, 300);
    drag->OnDrag(past);
    // This second step past the edge is the one that would snap the element back if the limit were
    // on.
    auto next = At(2100, 300);
    drag->OnDrag(next);
    EXPECT_FALSE(drag->CheckIsLimit());
    // The pointer went from 400 to 2100, and the element followed by the full 1700 from local
    // zero.
    EXPECT_EQ(Local().x, 1700);
}

}  // namespace
}  // namespace Qolibs
