// The painter's demonstration driver and panel: shortcuts, radius limits, materials by digit,
// the seeded auto demo, the help and event logs, the panel's texts and buttons, and a panel that
// changes painters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tools/painter/TubePainter.h"
#include "tools/painter/TubePainterExample.h"
#include "tools/painter/TubePainterUI.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::LogType;

// The painter is made in SetUp, before any driver or panel, so that those which look for one when
// they start can find it. It belongs to the scene; the fixture holds a plain pointer that dangles
// once a test destroys the painter's object.
class TubeDriverTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::GameObject::Create("eye")->AddComponent<engine::Camera>();
        painter = engine::GameObject::Create("painter")->AddComponent<TubePainter>();
    }
    // The frame lets the driver start before it is returned. A test that wants the start-up
    // message must therefore create its LogRecorder before calling this, and one that does not
    // must create it after.
    TubePainterExample* Driver() {
        auto* driver = engine::GameObject::Create("driver")->AddComponent<TubePainterExample>();
        RunFrames(1);
        return driver;
    }
    // One frame sees the key down and the next sees it up. Without the second frame, two taps of
    // the same key would run together as one long press.
    static void Tap(KeyCode key) {
        Input::SetKey(key, true);
        RunFrames(1);
        Input::SetKey(key, false);
        RunFrames(1);
    }

    TubePainter* painter = nullptr;
};

TEST_F(TubeDriverTest, StartFindsThePainterAndAppliesTheDemoSettings) {
    engine::testing::LogRecorder log;
    Driver();
    const TubePainter::TubePaintSettings settings = painter->Settings();
    EXPECT_TRUE(settings.useGradientColors);
    EXPECT_EQ(settings.startColor, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(settings.endColor, (engine::Color{0, 0, 1, 1}));
    EXPECT_EQ(settings.radius, 0.05f);
    EXPECT_EQ(log.Texts(LogType::Log), (std::vector<std::string>{"TubePainter 初始设置完成"}));
}

TEST_F(TubeDriverTest, TheRadiusStaysWithinItsLimits) {
    TubePainterExample* driver = Driver();
    // The first two cases step over a limit: 0.015 - 0.01 = 0.005 is raised to 0.01, and 0.995 +
    // 0.01 = 1.005 is lowered to 1. The third, 0.51, lies inside and is kept. The logged text
    // shows the radius after the limit is applied, with three decimals.
    struct Case {
        float radius, delta, expected;
        const char* logged;
    } cases[] = {
        {0.015f, -0.01f, 0.01f, "半径调整为: 0.010"},
        {0.995f, 0.01f, 1.0f, "半径调整为: 1.000"},
        {0.5f, 0.01f, 0.51f, "半径调整为: 0.510"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // The radius is set straight on the field and before the recorder exists, so the log holds
        // just the line from AdjustRadius.
        painter->m_Settings.radius = c.radius;
        engine::testing::LogRecorder log;
        driver->AdjustRadius(c.delta);
        EXPECT_FLOAT_EQ(painter->Settings().radius, c.expected);
        EXPECT_EQ(log.Texts(LogType::Log), (std::vector<std::string>{c.logged}));
    }
    // The keys do the same.
    painter->m_Settings.radius = 0.5f;
    // Both plus keys raise the radius by a step and minus lowers it by one: 0.5 + 0.01 + 0.01 -
    // 0.01 = 0.51. The sum gathers rounding, hence the float comparison.
    Tap(KeyCode::Plus);
    Tap(KeyCode::KeypadPlus);
    Tap(KeyCode::Minus);
    EXPECT_FLOAT_EQ(painter->Settings().radius, 0.51f);
}

TEST_F(TubeDriverTest, DigitsSwitchMaterialsOnEveryTube) {
    TubePainterExample* driver = Driver();
    // The tubes exist before any digit is pressed, so the test shows that a switch reaches tubes
    // already made.
    painter->CreateNewTube();
    painter->CreateNewTube();
    for (const char* name : {"glass", "metal"}) driver->m_Materials.push_back(std::make_shared<engine::Material>(name, ""));
    engine::testing::LogRecorder log;
    // A digit picks the material one below it: 2 gives index 1, 9 gives index 8, which is brought
    // back to 1, and 1 gives index 0. Choosing the current material again still logs a line.
    Tap(KeyCode::Alpha2);
    Tap(KeyCode::Alpha9);  // clamped to the last
    Tap(KeyCode::Alpha1);
    EXPECT_EQ(log.Texts(LogType::Log), (std::vector<std::string>{"切换到材质 1: metal", "切换到材质 1: metal", "切换到材质 0: glass"}));
    EXPECT_EQ(driver->m_CurrentMaterialIndex, 0);
    for (int i = 0; i < 2; ++i) {
        // Shared pointers are compared, so the tube must hold the very material from the list, not
        // an equal one.
        EXPECT_EQ(painter->GetTube(i)->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial(), driver->m_Materials[0]);
    }
}

TEST_F(TubeDriverTest, TheAutoDemoRandomisesAndClearsOnceThereAreMoreThanTen) {
    TubePainterExample* driver = Driver();
    // Eleven is the smallest count that is more than ten, so the clearing is tested right at its
    // edge.
    for (int i = 0; i < 11; ++i) painter->CreateNewTube();
    // With a single colour in the list the random choice has one outcome, which lets the start and
    // end colours be checked exactly below.
    driver->m_Colors = {{1, 1, 0, 1}};
    driver->m_DemoInterval = 0.5f;
    // The interval is counted from this moment. Frames already run by the fixture and the driver
    // would otherwise use up part of the half second.
    driver->m_LastDemoTime = static_cast<float>(engine::Time::time());
    driver->m_AutoDemo = true;
    engine::Random::InitState(7);
    engine::testing::LogRecorder log;
    // Short of half a second nothing happens (the float field rounds the start a little).
    RunFrames(28);
    EXPECT_EQ(painter->TubeCount(), 11);
    RunFrames(3);
    EXPECT_EQ(painter->TubeCount(), 0);
    const std::vector<std::string> logged = log.Texts(LogType::Log);
    // The assertion guards logged[0] and logged.back() below, which are undefined on an empty
    // vector.
    ASSERT_GE(logged.size(), 2u);
    // rfind with position 0 can match only at the start, so this means "begins with". The radius
    // that follows is random and is checked by its range instead. Since this line comes first and
    // the zero count last, the settings are randomised before the tubes are cleared.
    EXPECT_EQ(logged[0].rfind("随机化设置完成 - 半径: ", 0), 0u) << logged[0];
    EXPECT_EQ(logged.back(), "管道数量变化: 0");
    const TubePainter::TubePaintSettings settings = painter->Settings();
    EXPECT_GE(settings.radius, 0.02f);
    EXPECT_LE(settings.radius, 0.15f);
    EXPECT_GE(settings.edgeCount, 6);
    EXPECT_LE(settings.edgeCount, 23);
    EXPECT_EQ(settings.startColor, (engine::Color{1, 1, 0, 1}));
    EXPECT_EQ(settings.endColor, (engine::Color{1, 1, 0, 1}));
}

TEST_F(TubeDriverTest, TheHelpAndTheEventsAreLogged) {
    TubePainterExample* driver = Driver();
    engine::testing::LogRecorder log;
    painter->CreateNewTube();
    // The driver switched gradient colours on when it started, so a single G turns them off, and
    // the help below reports them as off.
    Tap(KeyCode::G);
    Tap(KeyCode::H);
    driver->ShowHelp();
    const std::vector<std::string> logged = log.Texts(LogType::Log);
    // One line each for the created tube, the new count and the gradient switch, then the help
    // twice, from the H key and from the direct call.
    ASSERT_EQ(logged.size(), 5u);
    EXPECT_EQ(logged[0], "管道已创建: Tube_0");
    EXPECT_EQ(logged[1], "管道数量变化: 1");
    EXPECT_EQ(logged[2], "渐变颜色: 关闭");
    // The whole text is one log entry. Its last lines are filled from the painter at that moment:
    // one tube, radius 0.050 from the start-up settings, gradient off.
    const std::string help =
        "=== TubePainter 示例控制 ===\n\n鼠标操作：\n• 左键拖动：绘制管道\n• Ctrl+Z：撤销\n• Ctrl+Shift+C：清空所有\n\n"
        "键盘快捷键：\n• 1-9：切换材质\n• R：随机化设置\n• G：切换渐变颜色\n• +/-：调整半径\n• H：显示帮助\n\n当前状态：\n"
        "• 管道数量: 1\n• 当前半径: 0.050\n• 渐变颜色: 关闭";
    EXPECT_EQ(logged[3], help);
    EXPECT_EQ(logged[4], help);

    // Destroyed, it no longer hears the painter.
    engine::Object::DestroyImmediate(driver->gameObject());
    engine::testing::LogRecorder after;
    // Removing the tube raises the painter's events with the driver gone. A handler left connected
    // would log the new count here, or run on a destroyed component.
    painter->RemoveTubeAt(0);
    EXPECT_TRUE(after.Texts(LogType::Log).empty());
}

TEST_F(TubeDriverTest, WithoutAPainterTheDriverDoesNothing) {
    // The painter must be gone before the driver is created, otherwise the driver would find it
    // when it starts. The recorder is also created first, so the start-up is held to the same
    // silence as the calls.
    engine::Object::DestroyImmediate(painter->gameObject());
    auto glass = std::make_shared<engine::Material>("glass", "");
    engine::testing::LogRecorder log;
    TubePainterExample* driver = Driver();
    driver->m_Materials.push_back(glass);
    driver->AdjustRadius(0.1f);
    driver->SwitchMaterial(0);
    driver->RandomizeSettings();
    driver->ToggleGradientColors();
    driver->ShowHelp();
    // AllTexts is used instead of the Log type alone, so a warning or an error about the absent
    // painter would fail the test too.
    EXPECT_TRUE(log.AllTexts().empty());
}

// A panel with every widget, on a canvas.
class TubePanelTest : public TubeDriverTest {
protected:
    // Needs the canvas that Panel creates first. The object is placed under the canvas before the
    // widget is added, so the widget arrives with its rectangle and parent in place.
    template <class T>
    T* Widget(const char* name) {
        auto* object = engine::GameObject::Create(name);
        object->AddComponent<engine::RectTransform>();
        object->transform().SetParent(&canvas->transform());
        return object->AddComponent<T>();
    }
    TubePainterUI* Panel(bool withPainter = true) {
        canvas = engine::GameObject::Create("canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        // The canvas stays inactive while the panel's fields are filled. Active from the start,
        // the panel could begin its setup with widgets and painter still unset.
        canvas->SetActive(false);
        auto* panel = canvas->AddComponent<TubePainterUI>();
        panel->m_ClearAllButton = engine::Weak<engine::Button>(Widget<engine::Button>("clear"));
        panel->m_UndoButton = engine::Weak<engine::Button>(Widget<engine::Button>("undo"));
        panel->m_RadiusSlider = engine::Weak<engine::Slider>(Widget<engine::Slider>("radius"));
        panel->m_EpsilonSlider = engine::Weak<engine::Slider>(Widget<engine::Slider>("epsilon"));
        panel->m_StatsText = engine::Weak<engine::Text>(Widget<engine::Text>("stats"));
        panel->m_RadiusText = engine::Weak<engine::Text>(Widget<engine::Text>("radiusText"));
        panel->m_EpsilonText = engine::Weak<engine::Text>(Widget<engine::Text>("epsilonText"));
        panel->m_GradientToggle = engine::Weak<engine::Toggle>(Widget<engine::Toggle>("gradient"));
        // Without this assignment the panel has to look for a painter itself, which the test
        // without a painter relies on.
        if (withPainter) panel->m_TubePainter = engine::Weak<TubePainter>(painter);
        canvas->SetActive(true);
        RunFrames(1);
        return panel;
    }
    engine::GameObject* canvas = nullptr;
};

TEST_F(TubePanelTest, TheTextsAndButtonsFollowThePainter) {
    // These are set before the panel exists, because the test checks that the widgets take their
    // first values from the painter.
    painter->m_Settings.radius = 0.25f;
    painter->m_Settings.pointReductionEpsilon = 0.3f;
    painter->m_Settings.useGradientColors = true;
    TubePainterUI* panel = Panel();
    EXPECT_EQ(panel->m_RadiusSlider->value(), 0.25f);
    EXPECT_EQ(panel->m_EpsilonSlider->value(), 0.3f);
    EXPECT_TRUE(panel->m_GradientToggle->isOn());
    EXPECT_EQ(panel->m_StatsText->text(), "管道数量: 0\n绘制状态: 待机");
    EXPECT_EQ(panel->m_RadiusText->text(), "半径: 0.250");
    // The precision is shown with two decimals and the radius with three.
    EXPECT_EQ(panel->m_EpsilonText->text(), "精度: 0.30");
    EXPECT_FALSE(panel->m_UndoButton->interactable());
    EXPECT_FALSE(panel->m_ClearAllButton->interactable());

    painter->CreateNewTube();
    painter->CreateNewTube();
    EXPECT_EQ(panel->m_StatsText->text(), "管道数量: 2\n绘制状态: 待机");  // refreshed by the count event at once
    EXPECT_TRUE(panel->m_UndoButton->interactable());
    EXPECT_TRUE(panel->m_ClearAllButton->interactable());
    painter->ClearAllTubes();
    // The stroke is started by a direct call, with no mouse button involved. The frame after it
    // lets the panel pick up the painting state for its text.
    painter->StartPainting();  // the stroke's tube counts at once
    RunFrames(1);
    EXPECT_EQ(panel->m_StatsText->text(), "管道数量: 1\n绘制状态: 绘制中");
    // The last tube is the one being painted, so removing it must end the stroke as well, not only
    // lower the count.
    painter->RemoveLastTube();
    RunFrames(1);
    EXPECT_EQ(painter->TubeCount(), 0);
    EXPECT_FALSE(painter->IsPainting());

    // The widgets drive the painter.
    panel->m_RadiusSlider->SetValue(0.5f);
    // No frame is run between the slider and this check: the change must reach the painter and the
    // text within the call.
    EXPECT_EQ(painter->Settings().radius, 0.5f);
    EXPECT_EQ(panel->m_RadiusText->text(), "半径: 0.500");
    panel->m_EpsilonSlider->SetValue(0.125f);
    EXPECT_EQ(painter->Settings().pointReductionEpsilon, 0.125f);
    // 0.125 is exact in binary, so it is a true tie at two decimals. The text rounds it away from
    // zero to 0.13, where printf-style rounding to even would give 0.12.
    EXPECT_EQ(panel->m_EpsilonText->text(), "精度: 0.13");
    panel->m_GradientToggle->SetIsOn(false);
    // The painter's flag is set by hand while the toggle is off. A handler that merely flipped the
    // flag would now turn it off when the toggle goes on; the expected true shows that the
    // toggle's own value is copied.
    painter->m_Settings.useGradientColors = true;
    panel->m_GradientToggle->SetIsOn(true);
    EXPECT_TRUE(painter->Settings().useGradientColors);
    panel->m_GradientToggle->SetIsOn(false);
    EXPECT_FALSE(painter->Settings().useGradientColors);
    painter->CreateNewTube();
    painter->CreateNewTube();
    RunFrames(1);
    panel->m_UndoButton->Click();
    EXPECT_EQ(painter->TubeCount(), 1);
    panel->m_ClearAllButton->Click();
    EXPECT_EQ(painter->TubeCount(), 0);
}

TEST_F(TubePanelTest, AnotherPainterTakesOverWithHandlersConnectedOnce) {
    TubePainterUI* panel = Panel();
    auto* other = engine::GameObject::Create("other")->AddComponent<TubePainter>();
    other->m_Settings.radius = 0.75f;
    // Three tubes tell one handler from two: a click on undo must leave 2, while a button
    // connected twice would leave 1.
    for (int i = 0; i < 3; ++i) other->CreateNewTube();
    panel->SetTubePainter(other);
    EXPECT_EQ(panel->m_RadiusSlider->value(), 0.75f);
    RunFrames(1);
    panel->m_UndoButton->Click();
    EXPECT_EQ(other->TubeCount(), 2);
    // The old painter's count no longer reaches the panel.
    painter->CreateNewTube();
    // The old painter now has one tube. Were it still connected, the text would say 1 and not the
    // 2 tubes of the new painter.
    EXPECT_EQ(panel->m_StatsText->text(), "管道数量: 2\n绘制状态: 待机");
}

TEST_F(TubePanelTest, WithoutAPainterThePanelLogsItsErrorAndStaysInert) {
    engine::Object::DestroyImmediate(painter->gameObject());
    // The recorder comes before Panel because the error is logged while the panel starts.
    engine::testing::LogRecorder log;
    TubePainterUI* panel = Panel(false);
    EXPECT_EQ(log.Texts(LogType::Error), (std::vector<std::string>{"TubePainterUI: 找不到 TubePainter 组件！"}));
    EXPECT_EQ(panel->m_StatsText->text(), "");
    // The click has no painter to act on and must pass without a crash.
    panel->m_UndoButton->Click();
    // Given one later, it connects its widgets once.
    auto* late = engine::GameObject::Create("late")->AddComponent<TubePainter>();
    // Two tubes serve the same purpose as the three above: one click leaves 1, and doubled
    // handlers would leave 0.
    late->CreateNewTube();
    late->CreateNewTube();
    panel->SetTubePainter(late);
    RunFrames(1);
    panel->m_UndoButton->Click();
    EXPECT_EQ(late->TubeCount(), 1);
}

TEST_F(TubePanelTest, TheHelpText) {
    TubePainterUI* panel = Panel();
    engine::testing::LogRecorder log;
    // The help comes as a single log entry, so the comparison covers its line breaks too, and a
    // change of wording in the panel has to be repeated here.
    panel->ShowHelp();
    EXPECT_EQ(log.Texts(LogType::Log),
              (std::vector<std::string>{"管道绘制器使用说明：\n\n• 鼠标左键按住拖动：绘制管道\n• 松开鼠标：完成当前管道\n• Ctrl+Z：撤销上一个管道\n"
                                        "• Ctrl+Shift+C：清空所有管道\n\n参数说明：\n• 半径：控制管道粗细\n• 精度：控制点简化程度（越小越精确）"}));
}

}  // namespace
