// Keyword tips over a real text layout and connector lines measured in a parent's space, driven
// by name from Lua as the scripts do, with the geometry read back from the objects made.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "ScriptedUiFixture.h"
#include "core/LogCapture.h"
#include "engine/font/TextGenerator.h"
#include "engine/font/Utf8.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/decor/TextToolsComponent.h"
#include "ui/decor/UIDrawLineComponent.h"

namespace Qolibs {
namespace {

using ScriptedUiTest = qotest::ScriptedUiFixture;

// Builds a label reading "abcabc", in which "bc" starts at 1 and 4 and "c" at 2 and 5; the
// expected events and positions follow from those indices. The tip template is inactive and
// outside the canvas, so an active tip under the label can only be a copy that was made from it.
class TextToolsTest : public ScriptedUiTest {
protected:
    void SetUp() override {
        ScriptedUiTest::SetUp();
        canvasRoot = UiObject("Canvas", nullptr, {800, 600});
        canvasRoot->AddComponent<engine::Canvas>();
        label = UiObject("Label", &canvasRoot->transform(), {400, 40});
        text = label->AddComponent<engine::Text>();
        text->SetFontSize(20);
        text->SetText("abcabc");
        tip = UiObject("Tip", nullptr, {60, 20});
        tip->AddComponent<engine::Text>();
        tip->SetActive(false);
    }
    // Adds the component (its tip maker joins at creation) and hands it to the script as `tools`.
    TextToolsComponent* Tools() {
        auto* tools = label->AddComponent<TextToolsComponent>();
        tools->DefText = text;
        tools->TipsText = tip;
        Expose("label", label);
        // Each event is recorded as keyword>tip@index, in the order the calls arrive. This
        // listener is added after the tip maker, and listeners a test adds later come after both.
        Run("tools = label:GetComponent('TextToolsComponent') seen = {} "
            "tools.CreateEvent:AddListener(function(k, t, i) seen[#seen + 1] = k .. '>' .. t .. '@' .. i end)");
        return tools;
    }
    // Where the label's own layout puts the middle of a character, in its local space.
    float CharacterX(int index) const {
        // Lays the text out afresh with the label's current size and settings. Each character owns
        // four consecutive vertices, so the mean of their x is its middle, and dividing by
        // pixelsPerUnit turns generator pixels into local units.
        engine::TextGenerator generator;
        generator.Populate(engine::Utf16FromUtf8(text->text()), text->GetGenerationSettings(text->rectTransform().rect().size()));
        // An index without vertices gives the world origin seen from the label's space. For the
        // six characters of "abcabc", index 7 takes this path.
        if (4 * static_cast<std::size_t>(index) >= generator.verts().size()) return label->transform().InverseTransformPoint({}).x;
        float sum = 0;
        for (int k = 0; k < 4; ++k) sum += generator.verts()[4 * index + k].position.x;
        return sum / 4 / generator.pixelsPerUnit();
    }
    // Reading also empties the record, so each call reports only the events since the previous
    // one. Call it once to discard events that a later check should not see.
    std::string Seen() {
        Run("__v = table.concat(seen, ' ') seen = {}");
        return env->Global().Get<std::string>("__v");
    }

    engine::GameObject* canvasRoot = nullptr;
    engine::GameObject* label = nullptr;
    engine::Text* text = nullptr;
    engine::GameObject* tip = nullptr;
};

TEST_F(TextToolsTest, EveryOccurrenceGetsATipAboveTheMiddleOfItsSpan) {
    // The capture has to exist before Tools(), because the warning about the missing canvas is
    // already expected right after the component is added.
    qotest::LogCapture log;
    TextToolsComponent* tools = Tools();
    EXPECT_EQ(log.Count(engine::LogType::Warning, "scale 1"), 1) << "no GameLaunch/[UI_ROOT] canvas";
    Run("tools:AddRepData('bc', 'X') tools:AddRepData('c', 'XYZ') tools:RepTips()");
    // Events come grouped by keyword, with the indices rising inside each group. Overlapping
    // matches all count: the "c" at 2 is reported although "bc" at 1 covers it.
    EXPECT_EQ(Seen(), "bc>X@1 bc>X@4 c>XYZ@2 c>XYZ@5");
    ASSERT_EQ(tools->createObjects.size(), 4u);
    struct Expected {
        float x;
        const char* text;
    };
    // The span is as long as the tip text, not the keyword. "X" at 1 covers character 1 alone,
    // although "bc" has two letters; "XYZ" at 2 covers 2 to 4, so its middle lies halfway between
    // those two characters.
    const Expected expected[] = {
        {CharacterX(1), "X"},
        {CharacterX(4), "X"},
        {(CharacterX(2) + CharacterX(4)) / 2, "XYZ"},
        {(CharacterX(5) + CharacterX(7)) / 2, "XYZ"},  // the span runs past the text
    };
    for (std::size_t i = 0; i < 4; ++i) {
        engine::GameObject* made = tools->createObjects[i].get();
        EXPECT_TRUE(made->activeSelf());
        EXPECT_EQ(made->transform().parent(), &label->transform());
        EXPECT_NEAR(made->transform().localPosition().x, expected[i].x, 1e-3) << i;
        EXPECT_FLOAT_EQ(engine::RectTransform::Of(*made).anchoredPosition().y, 100);
        EXPECT_EQ(made->GetComponent<engine::Text>()->text(), expected[i].text);
    }
    EXPECT_TRUE(tools->lastIndexDic.empty());
    EXPECT_EQ(Seen(), "");
    Run("assert(tools.repDic.bc == 'X' and tools.repDic.c == 'XYZ' and next(tools.lastIndexDic) == nil) "
        "assert(#tools.createObjects == 4 and tools.createObjects[1].name == 'Tip') "
        "assert(tools.DefText.text == 'abcabc' and tools.TipsText.name == 'Tip' and tools.gameObject.name == 'Label')");
    // The native side holds a list of pairs, which the script must see as a table keyed by
    // keyword. The entry is put in by hand because a finished RepTips leaves the list empty.
    tools->lastIndexDic.emplace_back("bc", 3);
    Run("assert(tools.lastIndexDic.bc == 3) tools:ClearLastIndex() assert(next(tools.lastIndexDic) == nil)");

    // Adding a keyword twice logs an error and keeps the first value, so the next run still
    // reports X for "bc".
    Run("tools:AddRepData('bc', 'Y')");
    EXPECT_EQ(log.Count(engine::LogType::Error, "存在相同的替换词:bcold:X newY"), 1);
    Run("tools:RepTips()");
    EXPECT_EQ(Seen(), "bc>X@1 bc>X@4 c>XYZ@2 c>XYZ@5") << "the first tip stays";

    Run("tools:ClearRepData() tools:RepTips()");
    EXPECT_EQ(Seen(), "");
    EXPECT_TRUE(tools->createObjects.empty());
    // The list of made tips empties at once, but the label's children are counted only after a
    // frame, which lets the destroyed objects go.
    RunFrames(1);
    EXPECT_EQ(label->transform().childCount(), 0) << "an empty map only clears";
}

TEST_F(TextToolsTest, AListenerThatRemovesTheComponentEndsTheWalk) {
    TextToolsComponent* tools = Tools();
    int calls = 0;
    // Runs as the last listener and destroys the component while RepTips is still walking. The
    // script has recorded bc>X@1 by then; a walk that went on would report index 4 and then "c".
    // The pointer is dead afterwards, so the later checks use only the counter and the label.
    tools->CreateEvent.AddListener([&calls, tools](const std::string&, const std::string&, int) {
        ++calls;
        engine::Object::DestroyImmediate(tools);
    });
    Run("tools:AddRepData('bc', 'X') tools:AddRepData('c', 'XYZ') tools:RepTips()");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Seen(), "bc>X@1");
    EXPECT_EQ(label->GetComponent<TextToolsComponent>(), nullptr);
}

TEST_F(TextToolsTest, ListenersWithoutTheTipMakerStillEndAndTheCanvasScaleApplies) {
    // The canvas must be in place before Tools(), since the component looks for
    // GameLaunch/[UI_ROOT] when it is created. With scale factor 2 the tip's x is half of what the
    // layout gives.
    engine::GameObject* launch = engine::GameObject::Create("GameLaunch");
    engine::GameObject* uiRoot = UiObject("[UI_ROOT]", &launch->transform(), {800, 600});
    uiRoot->AddComponent<engine::Canvas>()->SetScaleFactor(2);
    TextToolsComponent* tools = Tools();
    Run("tools:AddRepData('bc', 'X') tools:RepTips()");
    EXPECT_NEAR(tools->createObjects[0]->transform().localPosition().x, CharacterX(1) / 2, 1e-3);
    Seen();

    // Removing all listeners takes the tip maker away too. The walk still has to report both
    // matches and finish, while the list of tips from the earlier run ends up empty.
    Run("tools.CreateEvent:RemoveAllListeners() "
        "tools.CreateEvent:AddListener(function(k, t, i) seen[#seen + 1] = k .. '@' .. i end) tools:RepTips()");
    EXPECT_EQ(Seen(), "bc@1 bc@4");
    EXPECT_TRUE(tools->createObjects.empty());
    text->SetText("");
    // "bc" is still registered but cannot be found in the empty text. The empty keyword matches at
    // 0 and must not match there again, or the walk would never end; its record is the empty key
    // followed by @0.
    Run("tools:AddRepData('', 'E') tools:RepTips()");
    EXPECT_EQ(Seen(), "@0") << "nothing found in an empty text; the empty keyword once at 0";
}

// Start sits exactly on the parent's origin, so the vector from it to End(x, y) is simply (x, y)
// and the expected lengths and angles can be read from the test's arguments. The elbow template
// nests ChildLine2 under ChildLine1, so the second segment is placed relative to the first.
class LinesTest : public ScriptedUiTest {
protected:
    void SetUp() override {
        ScriptedUiTest::SetUp();
        parent = UiObject("Parent", nullptr, {1000, 1000});
        parent->transform().SetPosition({50, 50, 0});
        start = UiObject("Start", &parent->transform(), {10, 10});
        start->transform().SetPosition({50, 50, 0});
        straight = UiObject("Line", nullptr, {10, 4});
        straight->AddComponent<engine::Image>()->SetColor({1, 0, 1, 1});
        straight->SetActive(false);
        elbow = UiObject("Elbow", nullptr, {10, 4});
        elbow->AddComponent<engine::Image>();
        engine::GameObject* vertical = UiObject("ChildLine1", &elbow->transform(), {4, 10});
        vertical->AddComponent<engine::Image>();
        UiObject("ChildLine2", &vertical->transform(), {10, 4})->AddComponent<engine::Image>();
        lines = parent->AddComponent<UIDrawLineComponent>();
        lines->lineTemplate = straight;
        lines->brokeLineTemplate = elbow;
        Expose("parent", parent);
        Expose("start", start);
        Run("lines = parent:GetComponent('UIDrawLineComponent')");
    }
    // An end at that point of the parent's space.
    engine::GameObject* End(float x, float y) {
        engine::GameObject* end = UiObject("End", &parent->transform(), {10, 10});
        end->transform().SetPosition({50 + x, 50 + y, 0});
        Expose("endpoint", end);
        // The script's table grows in call order, and that order pairs each end with the state at
        // the same position in SetTran. The first call creates the table.
        Run("ends = ends or {} ends[#ends + 1] = endpoint");
        return end;
    }
    // The text is pasted into a Lua table constructor, so a test can pass enum names, plain
    // numbers, or fewer states than there are ends.
    void SetTran(const std::string& states) {
        Run("lines:SetTran(parent.transform, start.transform, ends, {" + states + "})");
    }
    engine::GameObject* Made(std::size_t i) const { return lines->mInsLines.at(i).get(); }
    static engine::RectTransform& Rect(engine::GameObject* object) { return engine::RectTransform::Of(*object); }
    static engine::RectTransform& Child(engine::Transform& parent, const char* name) {
        return *dynamic_cast<engine::RectTransform*>(parent.Find(name));
    }

    engine::GameObject* parent = nullptr;
    engine::GameObject* start = nullptr;
    engine::GameObject* straight = nullptr;
    engine::GameObject* elbow = nullptr;
    UIDrawLineComponent* lines = nullptr;
};

TEST_F(LinesTest, StraightLinesReachTheirEndsInTheLookOfTheirState) {
    End(100, 0);
    End(0, 100);
    End(-30, -40);
    End(10, 0);
    End(20, 0);
    // Five ends get only four states, and the fourth is a number without a look of its own. Both
    // leftovers must keep the template's colour and a thickness of 1.
    SetTran("Qolibs.LineState.LinkEnd, Qolibs.LineState.LastLink, Qolibs.LineState.NotLink, 7");
    Run("lines:Draw()");
    ASSERT_EQ(lines->mInsLines.size(), 5u);
    struct Expected {
        float width, z;
        engine::Color colour;
        float thickness;
    };
    const engine::Color templateLook{1, 0, 1, 1};
    // The third line runs to (-30, -40): its length is 50, and its angle works out as 270 - 36.87
    // - 360 = -126.87, which is the same direction as 233.13 degrees.
    const Expected expected[] = {
        {100, 0, {0.5f, 0.5f, 0.5f, 1}, 2},
        {100, 90, {1, 0.92156863f, 0.015686275f, 1}, 3},
        {50, 270 - std::atan2(30.0f, 40.0f) * 180 / 3.14159265f - 360, {0, 1, 1, 1}, 1},
        {10, 0, templateLook, 1},  // an unknown state
        {20, 0, templateLook, 1},  // no state at all
    };
    for (std::size_t i = 0; i < 5; ++i) {
        engine::GameObject* line = Made(i);
        EXPECT_NEAR(Rect(line).rect().width, expected[i].width, 1e-3) << i;
        EXPECT_FLOAT_EQ(Rect(line).rect().height, 4) << i;
        const float z = std::fmod(line->transform().eulerAngles().z + 360.0f, 360.0f);
        const float wanted = std::fmod(expected[i].z + 720.0f, 360.0f);
        // Compares the angles around the circle, so 359.99 and 0 count as 0.01 apart instead of
        // almost a full turn.
        EXPECT_NEAR(std::min(std::abs(z - wanted), 360 - std::abs(z - wanted)), 0, 1e-2) << i << " z " << z;
        EXPECT_NEAR(line->transform().eulerAngles().x, 10, 1e-2) << i;
        EXPECT_EQ(line->GetComponent<engine::Image>()->color(), expected[i].colour) << i;
        // Thickness is applied as y scale while the rectangle keeps its height of 4, so a LastLink
        // line is 12 units thick in the start's space.
        EXPECT_EQ(line->transform().localScale(), (engine::Vector3{1, expected[i].thickness, 1})) << i;
        EXPECT_EQ(line->transform().parent(), &start->transform());
    }
    // The fifth end has no state to read, so the field still holds the 7 of the fourth.
    EXPECT_EQ(lines->lineState, static_cast<LineState>(7)) << "the last state read";
}

TEST_F(LinesTest, ElbowsTurnUpOrDownTowardsTheirEnds) {
    End(200, 100);
    End(200, -100);
    SetTran("Qolibs.LineState.LastLink, Qolibs.LineState.LinkEnd");
    // Switching both changes the mode and draws, so no separate Draw call is needed here.
    Run("lines:SwitchLineEnum()");
    ASSERT_EQ(lines->mInsLines.size(), 2u);
    struct Expected {
        float pivotY, vy, hPivotY, hy;
    };
    // For an end 200 across and 100 up or down, each horizontal part is 200 / 2 + 2 = 102 wide and
    // the vertical one is 100 + 4 = 104 high; the extra units come from the line thickness of 4.
    // The offsets 51 and 52 are half of 102 and 104. Turning down mirrors the upward case: the y
    // pivots swap between 0 and 1 and the y offsets change sign.
    const Expected expected[] = {{0, -2, 1, 52}, {1, 2, 0, -52}};  // up, then down
    for (std::size_t i = 0; i < 2; ++i) {
        engine::RectTransform& root = Rect(Made(i));
        engine::RectTransform& v = Child(root, "ChildLine1");
        engine::RectTransform& h = Child(v, "ChildLine2");
        EXPECT_FLOAT_EQ(root.rect().width, 102) << i;
        EXPECT_EQ(v.pivot(), (engine::Vector2{1, expected[i].pivotY})) << i;
        EXPECT_FLOAT_EQ(v.rect().height, 104) << i;
        EXPECT_EQ(v.anchoredPosition(), (engine::Vector2{51, expected[i].vy})) << i;
        EXPECT_EQ(h.pivot(), (engine::Vector2{0, expected[i].hPivotY})) << i;
        EXPECT_FLOAT_EQ(h.rect().width, 102) << i;
        EXPECT_FLOAT_EQ(h.rect().height, 4) << i;
        EXPECT_EQ(h.anchoredPosition(), (engine::Vector2{-2, expected[i].hy})) << i;
    }
    // The state's colour must reach the innermost segment as well as the root.
    EXPECT_EQ(Child(Child(Rect(Made(0)), "ChildLine1"), "ChildLine2").gameObject()->GetComponent<engine::Image>()->color(),
              (engine::Color{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_EQ(Rect(Made(1)).gameObject()->GetComponent<engine::Image>()->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Made(1)->transform().localScale(), (engine::Vector3{1, 1, 1})) << "elbows are not thickened";
}

TEST_F(LinesTest, SwitchingTwiceRedrawsStraightLinesAndOldLinesGo) {
    End(100, 0);
    End(0, 100);
    SetTran("2, 2");
    Run("lines:Draw()");
    // A weak handle lets the test see the first line destroyed without keeping it alive.
    engine::Weak<engine::GameObject> first = Made(0);
    Run("lines:SwitchLineEnum()");
    EXPECT_EQ(lines->lineEnum, LineEnum::BrokenLine);
    ASSERT_EQ(lines->mInsLines.size(), 2u);
    // Only the elbow template has a ChildLine1, so finding that child tells which template a line
    // was made from.
    EXPECT_TRUE(Made(0)->transform().Find("ChildLine1") != nullptr);
    Run("lines:SwitchLineEnum()");
    EXPECT_EQ(lines->lineEnum, LineEnum::Line);
    ASSERT_EQ(lines->mInsLines.size(), 2u);
    EXPECT_TRUE(Made(0)->transform().Find("ChildLine1") == nullptr);
    RunFrames(1);
    EXPECT_FALSE(first);
    // Three drawings of two lines each were made under the start, so a count of 2 shows that both
    // earlier ones were removed.
    EXPECT_EQ(start->transform().childCount(), 2) << "only the last drawing is left";

    // Setting lineEnum from the script is followed by an explicit Draw, unlike SwitchLineEnum,
    // which redraws by itself. Script tables count from 1, so mLineStates[2] is the second state.
    Run("assert(#lines.mInsLines == 2 and lines.mInsLines[1].name == 'Line' and lines.lineTemplate.name == 'Line') "
        "assert(lines.brokeLineTemplate.name == 'Elbow' and lines.lineState == Qolibs.LineState.NotLink) "
        "assert(lines.mLineStates[2] == 2 and lines.lineEnum == Qolibs.LineEnum.Line) "
        "lines.lineEnum = Qolibs.LineEnum.BrokenLine lines.lineState = Qolibs.LineState.LastLink lines:Draw() "
        "assert(lines.mInsLines[1].transform:Find('ChildLine1') ~= nil)");
    // The script left the mode at BrokenLine, so this switch returns it to Line. With a nil start,
    // Draw must still drop the old lines, and the final DelectIns runs with none left to delete.
    Run("lines:SwitchLineEnum() lines:SetTran(parent.transform, nil, ends, {}) lines:Draw()");
    EXPECT_EQ(lines->lineEnum, LineEnum::Line);
    EXPECT_TRUE(lines->mInsLines.empty()) << "no start: nothing drawn";
    Run("lines:DelectIns()");
}

}  // namespace
}  // namespace Qolibs
