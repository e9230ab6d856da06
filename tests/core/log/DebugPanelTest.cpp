// The debug console's window as the GUI records it, and what its controls do.
#include "core/log/DebugPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../FakeProviders.h"
#include "../LogCapture.h"
#include "core/launch/IToast.h"
#include "core/log/DebugView.h"
#include "engine/imgui/GUI.h"
#include "engine/runtime/Application.h"
#include "engine/player/Player.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

using engine::GUI;
using engine::GuiElement;
using engine::GuiElementKind;
using engine::GuiRect;
using Qolibs::DebugPanel;
using Qolibs::DebugView;
using Qolibs::LogLevel;
using Texts = std::vector<std::string>;

// In drawing order. It is both the expected toolbar and the filter that tells toolbar buttons from
// log entries, whose texts start with a time.
const std::vector<std::string> kToolbar{"Clear", "All", "Error", "Warning", "Info", "Debug", "Trace", "X"};

class DebugPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Player::SetFixedStep(true);
        // The GUI's record and its simulated input are static, so they are cleared before and
        // after a test.
        GUI::Reset();
        view = engine::GameObject::Create("console")->AddComponent<DebugView>();
        // The view makes its panel during its first frame; until then Panel() is null and Open()
        // could not use it.
        engine::Player::RunFrame();
    }
    void TearDown() override {
        engine::Scene::DestroyAll();
        GUI::Reset();
    }

    // Opens the window and draws one pass.
    const std::vector<GuiElement>& Open() {
        view->Panel()->gameObject()->SetActive(true);
        return Draw();
    }
    // Returns the GUI's own record and not a copy, so read it before drawing again.
    static const std::vector<GuiElement>& Draw() {
        engine::Player::RunFrame();
        return GUI::LastPass();
    }

    // Copies the matching elements of the last pass in drawing order; it draws nothing itself, so
    // call it after Draw().
    static std::vector<GuiElement> Of(GuiElementKind kind) {
        std::vector<GuiElement> found;
        for (const GuiElement& element : GUI::LastPass()) {
            if (element.kind == kind) found.push_back(element);
        }
        return found;
    }
    // The entries of the log list: the buttons between the scroll view's ends.
    static std::vector<GuiElement> Entries() {
        std::vector<GuiElement> entries;
        // Toolbar buttons are drawn after the scroll view ends, so the flag keeps them out of the
        // list.
        bool inList = false;
        for (const GuiElement& element : GUI::LastPass()) {
            if (element.kind == GuiElementKind::BeginScrollView) inList = true;
            if (element.kind == GuiElementKind::EndScrollView) inList = false;
            if (inList && element.kind == GuiElementKind::Button) entries.push_back(element);
        }
        return entries;
    }
    static Texts EntryTexts() {
        Texts texts;
        for (const GuiElement& entry : Entries()) texts.push_back(entry.text);
        return texts;
    }
    // Picks the buttons by their text and keeps their drawing order, so a toolbar that was cut
    // short shows up as a shorter list.
    static Texts ToolbarTexts() {
        Texts texts;
        for (const GuiElement& button : Of(GuiElementKind::Button)) {
            if (std::find(kToolbar.begin(), kToolbar.end(), button.text) != kToolbar.end())
                texts.push_back(button.text);
        }
        return texts;
    }
    // The text of an entry without a trace: time, blank, message. The index counts from the oldest
    // line of the All list, which must exist, since its pointer is null after a clear.
    std::string Stamped(int index) const {
        const auto& line = (*view->GetLogLst(LogLevel::All))[index];
        return line.TimeStr + " " + line.Message;
    }

    qotest::LogCapture logs;
    DebugView* view = nullptr;
};

TEST_F(DebugPanelTest, AnInactivePanelDrawsNothing) {
    view->AddLog("hidden", "", LogLevel::Info);
    // The line is stored, but the panel's object has not been activated, so nothing reaches the
    // GUI.
    EXPECT_TRUE(Draw().empty());
}

TEST_F(DebugPanelTest, TheWindowHoldsASpaceTheListTheToolbarAndTheTitleBarHandle) {
    const auto& pass = Open();
    std::vector<GuiElementKind> kinds;
    for (const GuiElement& element : pass) kinds.push_back(element.kind);
    using K = GuiElementKind;
    // The indices below follow this order: 0 the window, 5 to 12 the eight buttons with the X
    // last, 13 and 14 the toggles, 16 the drag handle.
    EXPECT_EQ(kinds, (std::vector<K>{K::Window, K::Space, K::BeginScrollView, K::EndScrollView, K::BeginHorizontal,
                                     K::Button, K::Button, K::Button, K::Button, K::Button, K::Button, K::Button,
                                     K::Button, K::Toggle, K::Toggle, K::EndHorizontal, K::DragWindow}));
    EXPECT_EQ(pass[0].windowId, DebugPanel::kWindowId);
    EXPECT_EQ(pass[0].text, "All");
    // A margin of 20 on every side of 1920x1080 leaves 1880 by 1040. The close button, 80 wide,
    // then starts at 1880 - 80 = 1800.
    EXPECT_EQ(pass[0].rect, (GuiRect{20, 20, 1880, 1040}));
    EXPECT_EQ(pass[1].size, 60);
    EXPECT_EQ(ToolbarTexts(), kToolbar);
    EXPECT_EQ(pass[5].size, 50);
    EXPECT_EQ(pass[12].rect, (GuiRect{1800, 0, 80, 80}));
    EXPECT_EQ(pass[12].tooltip, "Close");
    EXPECT_EQ(pass[13].text, "去重");
    EXPECT_EQ(pass[13].tooltip, "隐藏相同的信息");
    EXPECT_TRUE(pass[13].value);
    EXPECT_EQ(pass[14].text, "自动弹出");
    EXPECT_TRUE(pass[14].value);
    EXPECT_EQ(pass[16].rect, (GuiRect{0, 0, 10000, 180}));
}

TEST_F(DebugPanelTest, CollapseHidesALineRepeatingThePreviousOneUntilItIsSwitchedOff) {
    for (const char* message : {"A", "A", "B", "A"}) view->AddLog(message, "", LogLevel::Info);
    Open();
    // A line is compared only with the one just before it: the second A goes, while the last A
    // stays because B stands between them.
    EXPECT_EQ(EntryTexts(), (Texts{Stamped(0), Stamped(2), Stamped(3)}));

    // The toggle is drawn after the list, so the pass that takes the flip has already drawn its
    // entries the old way. The second Draw() shows the change.
    GUI::FlipToggle("去重");
    Draw();
    Draw();
    EXPECT_EQ(EntryTexts(), (Texts{Stamped(0), Stamped(1), Stamped(2), Stamped(3)}));
}

TEST_F(DebugPanelTest, EntriesShowTheirLevelsColourAndOnlyErrorsShowTheirTrace) {
    const struct {
        LogLevel level;
        const char* trace;
        const char* shown;  // after the time and a blank
        engine::Color color;
    } cases[] = {
        {LogLevel::Error, "at f()", "m\nat f()", {1, 0, 0, 1}},
        {LogLevel::Error, "", "m", {1, 0, 0, 1}},
        {LogLevel::Warning, "at f()", "m", {1, 0.92156863f, 0.015686275f, 1}},
        {LogLevel::Info, "at f()", "m", {1, 1, 1, 1}},
        {LogLevel::Debug, "", "m", {0, 1, 1, 1}},
        {LogLevel::Trace, "", "m", {0, 1, 0, 1}},
    };
    view->Panel()->gameObject()->SetActive(true);
    for (const auto& c : cases) {
        // Clearing leaves just the line under test, so entries[0] is certain to be this case's.
        view->ClearLog();
        view->AddLog("m", c.trace, c.level);
        // An error with a trace shows it on a new line, as "m\nat f()"; with an empty trace no
        // line break is added, and the other levels leave their trace out.
        Draw();
        const auto entries = Entries();
        ASSERT_EQ(entries.size(), 1u) << static_cast<int>(c.level);
        EXPECT_EQ(entries[0].text, view->GetLogLst(LogLevel::All)->front().TimeStr + " " + c.shown);
        EXPECT_EQ(entries[0].color, c.color) << static_cast<int>(c.level);
        EXPECT_EQ(entries[0].fontSize, 28);
        // The colour of the list does not leak into the toolbar.
        EXPECT_EQ(Of(GuiElementKind::Toggle).at(0).color, (engine::Color{1, 1, 1, 1}));
    }
}

TEST_F(DebugPanelTest, APressedToolbarButtonEndsTheChainForItsPass) {
    const struct {
        const char* pressed;
        Texts drawn;
        const char* title;  // of the next pass
    } cases[] = {
        {"Clear", {"Clear"}, "All"},
        {"All", {"Clear", "All"}, "All"},
        {"Error", {"Clear", "All", "Error"}, "Error"},
        {"Debug", {"Clear", "All", "Error", "Warning", "Info", "Debug"}, "Debug"},
        {"X", kToolbar, "All"},
    };
    for (const auto& c : cases) {
        // Starts over with a new console, because the chosen level and a cleared store would carry
        // over into the next case.
        engine::Object::DestroyImmediate(view->gameObject());
        view = engine::GameObject::Create("console")->AddComponent<DebugView>();
        engine::Player::RunFrame();
        view->AddLog("kept", "", LogLevel::Info);
        Open();
        // The press is only recorded here and takes effect in the pass drawn next.
        GUI::PressButton(c.pressed);
        Draw();
        // The buttons form a chain that stops at the pressed one: "Error" leaves Clear, All and
        // Error. X is the last link, so its pass still has all eight.
        EXPECT_EQ(ToolbarTexts(), c.drawn) << c.pressed;
        // The toggles are outside the chain and are drawn whichever button was pressed.
        EXPECT_EQ(Of(GuiElementKind::Toggle).size(), 2u) << c.pressed;
        Draw();
        EXPECT_EQ(GUI::LastPass().front().text, c.title) << c.pressed;
        EXPECT_EQ(ToolbarTexts(), kToolbar) << c.pressed;
        // Only Clear touches the store, and it removes the Info list altogether, hence null and
        // not an empty list.
        EXPECT_EQ(view->GetLogLst(LogLevel::Info) == nullptr, std::string(c.pressed) == "Clear") << c.pressed;
    }
}

TEST_F(DebugPanelTest, ALevelButtonShowsOnlyThatLevelsList) {
    view->AddLog("w", "", LogLevel::Warning);
    view->AddLog("e", "", LogLevel::Error);
    Open();
    EXPECT_EQ(Entries().size(), 2u);
    GUI::PressButton("Warning");
    // The level buttons come after the list: the first pass takes the press, the second draws the
    // list of the new level.
    Draw();
    Draw();
    ASSERT_EQ(Entries().size(), 1u);
    EXPECT_EQ(Entries()[0].text, view->GetLogLst(LogLevel::Warning)->front().TimeStr + " w");
    // No Trace line was ever added, so that level has no list, and the panel must cope with the
    // null by drawing no entries.
    GUI::PressButton("Trace");
    Draw();
    Draw();
    EXPECT_TRUE(Entries().empty());
}

TEST_F(DebugPanelTest, PressingAnEntryCopiesItsTextAndToastsWhenTheClipboardReadsBack) {
    struct Toasts final : qotest::FakeOf<Qolibs::IToast> {
        void ShowToast(const std::string& text, bool flag) override { shown.emplace_back(text, flag); }
        std::vector<std::pair<std::string, bool>> shown;
    } toast;
    std::vector<std::pair<std::string, bool>>& toasts = toast.shown;
    qotest::FakePlatform platform;
    std::string clipboard;
    // Copying and pasting share one string, so pasting returns what was just copied, as a working
    // clipboard would.
    platform.copyText = [&](const std::string& text) { clipboard = text; };
    platform.pasteText = [&] { return clipboard; };
    view->AddLog("copy me", "", LogLevel::Info);
    Open();

    // An entry is pressed by its full text, time included, and that same text is what lands on the
    // clipboard.
    GUI::PressButton(Stamped(0));
    Draw();
    EXPECT_EQ(clipboard, Stamped(0));
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], (std::pair<std::string, bool>{"复制成功", false}));

    // A clipboard that reads back empty gets no toast.
    platform.pasteText = [] { return std::string(); };
    GUI::PressButton(Stamped(0));
    Draw();
    EXPECT_EQ(toasts.size(), 1u);
}

TEST_F(DebugPanelTest, ADraggedWindowStaysWhereItWasDropped) {
    Open();
    // The window starts at {20, 20}, so the drag puts it at {50, 60} with its size unchanged. The
    // pass without a drag shows that the position is kept and the offset is not added again.
    GUI::DragWindowBy(DebugPanel::kWindowId, {30, 40});
    Draw();
    EXPECT_EQ(GUI::LastPass().front().rect, (GuiRect{50, 60, 1880, 1040}));
    Draw();
    EXPECT_EQ(GUI::LastPass().front().rect, (GuiRect{50, 60, 1880, 1040}));
}

TEST_F(DebugPanelTest, PhonesScaleTheWindowByTheScreenHeight) {
    Open();
    engine::ApplicationConfig config;
    config.platform = engine::RuntimePlatform::Android;
    engine::Application::Configure(config);
    engine::Screen::SetSize(2400, 1080);
    // The platform and the screen size must be in place before this call, which works out the
    // window's area from them.
    view->Panel()->SetupPanel();
    const auto& pass = Draw();
    // Put back before the checks, since both are process-wide; the pass is already recorded and
    // does not change with them.
    engine::Application::Configure({});
    engine::Screen::SetSize(1920, 1080);
    // A margin of 1.5 on every side leaves 2400 - 3 = 2397 by 1080 - 3 = 1077. The X starts 120
    // from the right edge, at 2277, though it is still 80 wide.
    EXPECT_EQ(pass.front().rect, (GuiRect{1.5f, 1.5f, 2397, 1077}));
    EXPECT_EQ(Of(GuiElementKind::Button).back().rect, (GuiRect{2277, 0, 80, 80}));

    // Elsewhere the window keeps its area.
    view->Panel()->SetupPanel();
    EXPECT_EQ(Draw().front().rect, (GuiRect{1.5f, 1.5f, 2397, 1077}));
}

}  // namespace
