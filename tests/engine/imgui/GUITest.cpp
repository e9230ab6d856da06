// The GUI pass in the frame, and the record and injected input of the headless GUI.
#include "engine/imgui/GUI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Routine.h"
#include "engine/support/Journal.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

using Entries = std::vector<std::string>;

// The GUI's queued input and last record are static and outlive a test, so they are cleared on
// both sides of each one. A press left queued by one test could otherwise answer a button in the
// next.
class GUITest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        GUI::Reset();
    }
    void TearDown() override {
        GUI::Reset();
        SceneFixture::TearDown();
    }
};

// Leaves one journal line per callback and one label with its own name: the journal then shows the
// order of the callbacks, the pass record shows who drew.
class Painter : public MonoBehaviour {
protected:
    void LateUpdate() override { Journal::Add(name() + ".LateUpdate"); }
    void OnGUI() override {
        Journal::Add(name() + ".OnGUI");
        GUI::Label(name());
    }
};

Routine NoteEndOfFrame() {
    co_await WaitForEndOfFrame{};
    Journal::Add("routine.endOfFrame");
}

TEST_F(GUITest, TheGuiPassRunsAfterLateUpdateAndBeforeTheEndOfTheFrame) {
    Painter* first = GameObject::Create("A")->AddComponent<Painter>();
    GameObject::Create("B")->AddComponent<Painter>();
    Painter* off = GameObject::Create("C")->AddComponent<Painter>();
    // A disabled component gets neither callback, so C is missing from both the journal and the
    // record.
    off->SetEnabled(false);
    first->StartCoroutine(NoteEndOfFrame());
    RunFrames(1);
    EXPECT_EQ(Journal::Take(),
              (Entries{"A.LateUpdate", "B.LateUpdate", "A.OnGUI", "B.OnGUI", "routine.endOfFrame"}));
    ASSERT_EQ(GUI::LastPass().size(), 2u);
    EXPECT_EQ(GUI::LastPass()[0].text, "A");
    EXPECT_EQ(GUI::LastPass()[1].text, "B");

    // Each frame's record holds only what that frame drew.
    first->gameObject()->SetActive(false);
    // With A inactive the record shrinks from two labels to one, and B moves from index 1 to index
    // 0.
    RunFrames(1);
    ASSERT_EQ(GUI::LastPass().size(), 1u);
    EXPECT_EQ(GUI::LastPass()[0].text, "B");
}

TEST_F(GUITest, AQueuedPressAnswersTheFirstMatchingButtonOfTheNextPassOnly) {
    GUI::PressButton("OK");
    GUI::BeginPass();
    EXPECT_FALSE(GUI::Button("Cancel"));
    EXPECT_TRUE(GUI::Button("OK"));
    // The earlier OK has already consumed the press, so a second button with the same label stays
    // unpressed, even through the overload that takes a rectangle.
    EXPECT_FALSE(GUI::Button(GuiRect{0, 0, 10, 10}, "OK"));
    GUI::EndPass();

    // Input no control took in its pass does not linger into later ones.
    GUI::PressButton("Later");
    GUI::BeginPass();
    GUI::EndPass();
    GUI::BeginPass();
    EXPECT_FALSE(GUI::Button("Later"));
    EXPECT_FALSE(GUI::Button("OK"));
    GUI::EndPass();
}

TEST_F(GUITest, AFlippedToggleReturnsAndRecordsTheNewValue) {
    GUI::FlipToggle("mute");
    GUI::BeginPass();
    // The queued flip inverts the value passed in, true to false, and is matched by label, so
    // "other" keeps its true.
    EXPECT_FALSE(GUI::Toggle(true, "mute"));
    EXPECT_TRUE(GUI::Toggle(true, "other"));
    GUI::EndPass();
    ASSERT_EQ(GUI::LastPass().size(), 2u);
    EXPECT_FALSE(GUI::LastPass()[0].value);
    EXPECT_TRUE(GUI::LastPass()[1].value);
}

TEST_F(GUITest, ADragMovesOnlyAWindowThatOffersADragHandle) {
    const GuiRect area{10, 20, 300, 200};
    GUI::DragWindowBy(1, {5, -5});
    GUI::DragWindowBy(2, {5, -5});
    GUI::BeginPass();
    // The drag is queued by window id and applied only because the body calls DragWindow: x 10 + 5
    // = 15, y 20 - 5 = 15, size unchanged. Window 2 has the same drag waiting but no handle, so it
    // stays at the area given.
    const GuiRect dragged = GUI::Window(1, area, [](int) { GUI::DragWindow({0, 0, 300, 30}); }, "one");
    const GuiRect fixed = GUI::Window(2, area, [](int) { GUI::Space(4); }, "two");
    GUI::EndPass();
    EXPECT_EQ(dragged, (GuiRect{15, 15, 300, 200}));
    EXPECT_EQ(fixed, area);

    const auto& pass = GUI::LastPass();
    // The four records are window 1, its drag handle, window 2 and its space. A window comes
    // before its contents, though its final rectangle depends on what they did.
    ASSERT_EQ(pass.size(), 4u);
    EXPECT_EQ(pass[0].kind, GuiElementKind::Window);
    EXPECT_EQ(pass[0].text, "one");
    EXPECT_EQ(pass[0].rect, dragged);  // the window is recorded where it ends up
    EXPECT_EQ(pass[1].kind, GuiElementKind::DragWindow);
    EXPECT_EQ(pass[2].windowId, 2);
    EXPECT_EQ(pass[3].size, 4);
}

TEST_F(GUITest, ElementsCarryTheContentColourTheyWereDrawnInAndEachPassStartsWhite) {
    const Color red{1, 0, 0, 1};
    GUI::BeginPass();
    GUI::SetContentColor(red);
    GUI::Button(GuiContent("a", "tip"), GuiStyle{28});
    GUI::EndPass();
    ASSERT_EQ(GUI::LastPass().size(), 1u);
    EXPECT_EQ(GUI::LastPass()[0].color, red);
    EXPECT_EQ(GUI::LastPass()[0].tooltip, "tip");
    EXPECT_EQ(GUI::LastPass()[0].fontSize, 28);

    GUI::BeginPass();
    // Red was never set back by hand, so a colour left over from the previous pass would show
    // here.
    EXPECT_EQ(GUI::contentColor(), Color{});
    GUI::EndPass();
}

}  // namespace
}  // namespace engine::testing
