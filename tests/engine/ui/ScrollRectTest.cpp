// A scroll view driven by injected pointer input: the content follows drags, clamped or elastic,
// springs back, glides and stops, and reports its normalised position once per moved frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/support/Journal.h"
#include "engine/support/PointerFixture.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTemplateTypes.h"

namespace engine::testing {
namespace {

class LateProbe final : public MonoBehaviour {
protected:
    void LateUpdate() override { Journal::Add("late"); }
};

class ScrollRectTest : public PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        events->AddComponent<LateProbe>();
        // A 200 x 200 view at the screen's centre over content 200 x 600, centred.
        Image* view = AddImage("view", canvas->rectTransform(), {200, 200});
        auto* viewRect = &view->rectTransform();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = GameObject::Create("content")->AddComponent<RectTransform>();
        content->SetParent(viewRect);
        content->SetSizeDelta({200, 600});
        scroll->SetContent(content);
        scroll->onValueChanged().AddListener(
            [](Vector2 position) { Journal::Add("changed " + std::to_string(position.y).substr(0, 4)); });
        RunFrames(1);
        Journal::Clear();
    }

    // The pointer `y` above the screen's centre.
    static void Pointer(float y, bool held) { PointerFixture::Pointer({400, 300 + y}, held); }
    // Presses at the centre and moves far enough for the drag to begin where it is.
    static void BeginDrag() {
        Pointer(0, true);
        Pointer(20, true);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionsFollowTheFormula) {
    struct Case {
        Vector2 size;
        Vector2 position;
        Vector2 normalised;
    };
    const std::vector<Case> cases = {
        {{200, 600}, {0, 0}, {0, 0.5f}},     // centred; as wide as the view and not left of it
        {{200, 600}, {0, 200}, {0, 0}},      // the content's bottom on the view's
        {{200, 600}, {0, -200}, {0, 1}},     // its top on the view's
        {{200, 600}, {0, 100}, {0, 0.25f}},  //
        {{400, 600}, {100, 0}, {0, 0.5f}},   // (-100 - -100) / (400 - 200)
        {{400, 600}, {-150, 0}, {1.25f, 0.5f}},
        {{100, 600}, {-100, 0}, {1, 0.5f}},  // narrower: grown to the view about its pivot, left of it
        {{100, 100}, {30, 30}, {0, 0}},      // fits both ways, right of and above the view's min
    };
    for (const Case& c : cases) {
        content->SetSizeDelta(c.size);
        content->SetAnchoredPosition(c.position);
        const Vector2 got = scroll->normalizedPosition();
        EXPECT_NEAR(got.x, c.normalised.x, 1e-4) << c.size.x << " at " << c.position.x;
        EXPECT_NEAR(got.y, c.normalised.y, 1e-4) << c.size.y << " at " << c.position.y;
    }
    // Setting a position is the inverse.
    content->SetSizeDelta({200, 600});
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3);
}

TEST_F(ScrollRectTest, TheContentFollowsADragAndStopsOrStretchesAtTheEdge) {
    struct Case {
        ScrollRect::MovementType type;
        float expected;
    };
    // Pulled 400 up: 200 to the edge, then clamped there or stretched by the rubber band:
    // 200 + (1 - 1 / (200 * 0.55 / 200 + 1)) * 200.
    for (const Case& c : {Case{ScrollRect::MovementType::Clamped, 200},
                          Case{ScrollRect::MovementType::Elastic, 200 + (1 - 1 / 1.55f) * 200},
                          Case{ScrollRect::MovementType::Unrestricted, 400}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        content->SetAnchoredPosition({});
        scroll->SetMovementType(c.type);
        BeginDrag();
        Pointer(120, true);
        EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3);
        Pointer(420, true);
        EXPECT_NEAR(content->anchoredPosition().y, c.expected, 1e-2);
        EXPECT_EQ(content->anchoredPosition().x, 0);
        Pointer(420, false);
        scroll->StopMovement();
    }
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackToTheEdgeAfterTheRelease) {
    scroll->SetInertia(false);
    BeginDrag();
    Pointer(420, true);
    Pointer(420, false);
    RunFrames(60);
    // The spring lets go once it is slower than a unit a second, a hair from the edge.
    EXPECT_NEAR(content->anchoredPosition().y, 200, 0.05);
    EXPECT_EQ(scroll->velocity(), Vector2{});
}

TEST_F(ScrollRectTest, InertiaGlidesOnAfterTheReleaseUntilStopMovement) {
    BeginDrag();
    Pointer(40, true);
    Pointer(60, true);
    Pointer(60, false);
    const float released = content->anchoredPosition().y;
    RunFrames(2);
    const float glided = content->anchoredPosition().y;
    EXPECT_GT(glided, released);
    EXPECT_GT(scroll->velocity().y, 0);
    scroll->StopMovement();
    RunFrames(5);
    EXPECT_EQ(content->anchoredPosition().y, glided);
}

TEST_F(ScrollRectTest, ValueChangedComesOncePerMovedFrameInTheLatePhase) {
    scroll->SetInertia(false);
    BeginDrag();
    Pointer(120, true);  // 100 up: normalised 0.25
    Pointer(120, true);  // still
    Pointer(220, true);  // 200 up: normalised 0
    EXPECT_EQ(Journal::Take(),
              (std::vector<std::string>{"late", "late", "late", "changed 0.25", "late", "late", "changed 0.00"}));
}

TEST_F(ScrollRectTest, TheWheelMovesTheContentAgainstItsTurn) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetScrollSensitivity(50);
    Input::SetMousePosition({400, 300, 0});
    Input::SetMouseScrollDelta({0, -3});
    RunFrames(1);
    EXPECT_NEAR(content->anchoredPosition().y, 150, 1e-3);
    Input::SetMouseScrollDelta({0, -3});
    RunFrames(1);
    EXPECT_NEAR(content->anchoredPosition().y, 200, 1e-3);
}

TEST_F(ScrollRectTest, AScrollViewWithoutARectangleMovesNothing) {
    scroll->SetEnabled(false);
    auto* bare = GameObject::Create("bare")->AddComponent<ScrollRect>();
    bare->SetContent(content);
    content->SetAnchoredPosition({0, 50});
    bare->SetVelocity({0, 500});
    RunFrames(2);
    EXPECT_EQ(content->anchoredPosition(), (Vector2{0, 50}));
    EXPECT_EQ(bare->normalizedPosition(), (Vector2{0, 0}));
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(ScrollRectTest, ACopyKeepsItsSettingsAndScrollsItsOwnContent) {
    UiTemplateTypes::Register();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetInertia(false);
    GameObject* copy = Object::Instantiate(scroll->gameObject(), &canvas->rectTransform());
    auto* copied = copy->GetComponent<ScrollRect>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->horizontal());
    EXPECT_EQ(copied->movementType(), ScrollRect::MovementType::Clamped);
    EXPECT_FALSE(copied->inertia());
    ASSERT_NE(copied->content(), nullptr);
    EXPECT_NE(copied->content(), content);
    EXPECT_EQ(copied->content()->parent(), &copy->transform());
    EXPECT_EQ(copied->viewport(), nullptr);
}

}  // namespace
}  // namespace engine::testing
