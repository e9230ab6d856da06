// The progress bars as the scripts use them: values, legs of their animation in fixed-step
// frames (1/60 s each), texts, layers and colours, and the character group facing the camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scene/CameraMgr.h"
#include "ui/TweenKit.h"
#include "ui/progress/BarCommon.h"
#include "ui/progress/ProgressBar.h"
#include "ui/progress/ProgressBarHp.h"
#include "ui/progress/ProgressBarLayers.h"
#include "ui/progress/ProgressBarRole.h"

namespace Qolibs {
namespace {

using engine::GameObject;

// Plain pointers into the bar built last; the scene owns the objects, so they dangle once a test
// destroys one. Wire leaves trailing alone, and the tests that watch it assign it to barIng
// themselves.
struct Parts {
    engine::Image* background;
    engine::Image* trailing;
    engine::Image* fill;
    engine::Text* text;
};

// Tests build a bar with Build, Wire and InitData, then set values and step frames by hand. A
// plain bar's SetValue takes the value, the total, whether to animate, the back motion, the full
// motion and the seconds a whole bar takes, so the length of a leg follows from the share of the
// bar it covers.
class ProgressBarTest : public engine::testing::SceneFixture {
protected:
    // The tween manager and the camera manager are shared by all tests in the process. Both are
    // emptied while the scene still stands, so no tween is left holding a callback that captures
    // this fixture and no camera of this scene stays registered for the next test.
    void TearDown() override {
        engine::TweenManager::KillAll();
        CameraMgr::Ins()->Clear();
        SceneFixture::TearDown();
    }
    static engine::Image* Image(GameObject* parent, const char* name, engine::Vector2 position, engine::Vector2 size) {
        GameObject* child = GameObject::Create(name);
        auto* rect = child->AddComponent<engine::RectTransform>();
        rect->SetParent(&parent->transform());
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return child->AddComponent<engine::Image>();
    }
    // A 200 × 20 background with a fill inset by 2, a trailing bar and a text.
    static Parts Build(GameObject* root) {
        // The insets the layout test expects come from these numbers: 12 - 10 = 2 across and 2 - 0
        // = 2 up, with 200 - 2 × 2 = 196 and 20 - 2 × 2 = 16 left for the fill. Changing one size
        // here means changing those expectations too.
        root->AddComponent<engine::RectTransform>();
        Parts parts{};
        parts.background = Image(root, "bg", {10, 0}, {200, 20});
        parts.trailing = Image(root, "ing", {12, 2}, {196, 16});
        parts.fill = Image(root, "bar", {12, 2}, {196, 16});
        GameObject* label = GameObject::Create("text");
        label->AddComponent<engine::RectTransform>()->SetParent(&root->transform());
        parts.text = label->AddComponent<engine::Text>();
        return parts;
    }
    // A template because the plain, hit point and layered bars are all wired through the same
    // three fields. It must run before InitData, which already measures the images and writes the
    // first text.
    template <class B>
    static void Wire(B* bar, const Parts& parts) {
        bar->barBg = parts.background;
        bar->bar = parts.fill;
        bar->showTxt = parts.text;
    }
    // The shown share of a bar is the x scale of its image, from 0 to 1; the size of the rectangle
    // does not change with the value.
    static float Fill(engine::Image* image) { return image->rectTransform().localScale().x; }
    // Overwrites parts, so after a second call in the same test the helpers look at the newest
    // bar. The callback counts into completions, which is shared by every bar of the test.
    ProgressBar* Plain(int txtType) {
        GameObject* root = GameObject::Create("plain");
        parts = Build(root);
        auto* bar = root->AddComponent<ProgressBar>();
        Wire(bar, parts);
        bar->InitData(txtType, [this] { ++completions; });
        return bar;
    }

    Parts parts{};
    // Finished changes since the test began. It is not reset between the rows of a table, so
    // expectations on it are running totals.
    int completions = 0;
};

TEST_F(ProgressBarTest, TheFillIsLaidOutAlongTheLeftEdgeInsideTheBackground) {
    ProgressBar* bar = Plain(bar::kCurrentOfTotal);
    for (engine::Image* image : {parts.background, parts.fill}) {
        const engine::RectTransform& rect = image->rectTransform();
        EXPECT_EQ(rect.anchorMin(), (engine::Vector2{0, 0.5f}));
        EXPECT_EQ(rect.anchorMax(), (engine::Vector2{0, 0.5f}));
        // With anchors and pivot on the middle of the left edge, scaling along x shortens the bar
        // from the right while its left end stays put.
        EXPECT_EQ(rect.pivot(), (engine::Vector2{0, 0.5f}));
    }
    EXPECT_FLOAT_EQ(bar->mOffsetX, 2);
    EXPECT_FLOAT_EQ(bar->mOffsetY, 2);
    EXPECT_FLOAT_EQ(bar->mWidth, 196);
    EXPECT_FLOAT_EQ(bar->mHeight, 16);
    EXPECT_EQ(bar->Current(), 0);
    // An untouched bar stands at 0 of 1, so its share is defined before a script has set any
    // value.
    EXPECT_EQ(bar->Total(), 1);
    EXPECT_EQ(parts.text->text(), "0/1");
}

TEST_F(ProgressBarTest, AnAnimatedChangeTakesItsShareOfTheFullBarTimeAndCountsTheText) {
    ProgressBar* bar = Plain(bar::kCurrentOfTotal);
    // Sets the starting point without a tween, so the leg that follows starts from exactly 30 and
    // covers 20 of 100 of a 1 s bar: 0.2 s, or 12 frames.
    bar->SetValue(30, 100, false, false, false, 1);
    EXPECT_FLOAT_EQ(Fill(parts.fill), 0.3f);
    bar->SetValue(50, 100, true, false, false, 1);
    std::vector<std::string> texts;
    for (int frame = 0; frame < 11; ++frame) {
        RunFrames(1);
        texts.push_back(parts.text->text());
    }
    // Eleven of the 12 frames have run, so at an even pace the fill is near 0.3 + 0.2 × 11 / 12 =
    // 0.483: close to its end, but not there.
    EXPECT_LT(Fill(parts.fill), 0.5f);
    EXPECT_GT(Fill(parts.fill), 0.45f);
    EXPECT_EQ(completions, 0);
    // Two frames instead of the one that is left, so the end is passed even if the summed frame
    // times fall a rounding error short of 0.2 s.
    RunFrames(2);
    EXPECT_FLOAT_EQ(Fill(parts.fill), 0.5f);
    EXPECT_EQ(parts.text->text(), "50/100");
    EXPECT_EQ(completions, 1);
    // At an even pace one frame brings the value to 30 + 20 / 12 = 31.67, and the text shows its
    // whole part.
    EXPECT_EQ(texts.front(), "31/100");
    // Comparing strings gives the order of the numbers here because each current value has two
    // digits and the total stays the same.
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));
    // Frames after the end must not run the callback a second time.
    RunFrames(20);
    EXPECT_EQ(completions, 1);
}

TEST_F(ProgressBarTest, FullMotionRunsToFullThenFillsTheNewTotalInTheTimeItsShareTakes) {
    ProgressBar* bar = Plain(bar::kCurrentOfTotal);
    bar->SetValue(80, 100, false, false, false, 1);
    // The value falls but the motion still goes forward: from 80 to the full old total of 100, a
    // jump to empty, then up to 20 of the new total of 120.
    bar->SetValue(20, 120, true, false, true, 1);
    RunFrames(11);
    EXPECT_GT(Fill(parts.fill), 0.95f) << "the first leg takes 20 × 1 / 100 = 0.2 s";
    RunFrames(2);
    // Jumped to empty and into the second leg: 20 of 120 of a 1 s full bar, 1/6 s.
    EXPECT_LT(Fill(parts.fill), 0.1f);
    // The new total applies from the second leg on, while the callback waits for the end of that
    // leg.
    EXPECT_EQ(bar->Total(), 120);
    EXPECT_EQ(completions, 0);
    // The legs take about 12 and 10 frames, so the change ends near frame 22. This stops at frame
    // 20, and the next step goes on to frame 24.
    RunFrames(7);
    EXPECT_EQ(completions, 0) << "the second leg is not over after 7 of its 10 frames";
    RunFrames(4);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(Fill(parts.fill), 20.0f / 120, 1e-6f);
    EXPECT_EQ(parts.text->text(), "20/120");
    EXPECT_EQ(bar->Current(), 20);
}

TEST_F(ProgressBarTest, BackMotionEmptiesRefillsAndDrains) {
    ProgressBar* bar = Plain(bar::kCurrent);
    bar->SetValue(40, 100, false, false, false, 1);
    // The back motion drains 40 to empty in 0.4 s, jumps to full and drains to 60 in another 0.4
    // s: 24 + 24 = 48 frames for a change that is a rise of 20.
    bar->SetValue(60, 100, true, true, true, 1);
    RunFrames(26);
    // Two frames into the second leg the fill is near 0.97. A direct move from 0.4 to 0.6 could
    // not go above 0.6, so this tells the two motions apart.
    EXPECT_GT(Fill(parts.fill), 0.6f) << "after 0.4 s to empty, the fill drains from full";
    RunFrames(30);
    EXPECT_FLOAT_EQ(Fill(parts.fill), 0.6f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(parts.text->text(), "60");
}

TEST_F(ProgressBarTest, ANewValueDuringALegCompletesItAndLeavesNoLegRunning) {
    ProgressBar* bar = Plain(bar::kCurrentOfTotal);
    bar->SetValue(80, 100, false, false, false, 1);
    bar->SetValue(20, 120, true, false, true, 1);
    RunFrames(3);
    const int before = engine::TweenManager::ActiveCount();
    // Completing the running first leg also runs its follow-up, which starts the second leg. The
    // new value has to end that one as well, or the count would stay at before and the fill would
    // be pulled away from 0.7 later.
    bar->SetValue(70, 100, false, false, false, 1);
    EXPECT_EQ(engine::TweenManager::ActiveCount(), before - 1) << "neither the first nor a second leg runs on";
    EXPECT_EQ(completions, 0) << "the completed first leg only started the second";
    EXPECT_FLOAT_EQ(Fill(parts.fill), 0.7f);
    // Half a second is longer than the 1/6 s of the second leg, so a leg that had survived would
    // have moved the fill to 20 / 120 by now.
    RunFrames(30);
    EXPECT_FLOAT_EQ(Fill(parts.fill), 0.7f);
    EXPECT_EQ(parts.text->text(), "70/100");
    // A plain animated leg that a new value completes runs its callback.
    bar->SetValue(90, 100, true, false, false, 1);
    // Two of about 12 frames: the leg is still under way when the next value arrives, so its
    // callback can only come from being completed early.
    RunFrames(2);
    bar->SetValue(10, 100, false, false, false, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(Fill(parts.fill), 0.1f);
}

TEST_F(ProgressBarTest, ValuesAreClampedAndTextsWrittenByType) {
    // A total below 1 counts as 1 and the value is then held between 0 and the total, so 3 of 0
    // becomes 1 of 1. kRequestedOfTotal writes the value as asked, 150/100, while the fill stops
    // at 1. Percentages have at most one decimal and drop a zero one: 84 of 1000 gives 8.4%, 1 of
    // 2 gives 50%.
    struct Case {
        int type;
        int current;
        int total;
        const char* text;
        float fill;
    } cases[] = {
        {bar::kPercent, 1, 3, "hp 33.3%", 1.0f / 3},
        {bar::kPercent, 1, 2, "hp 50%", 0.5f},
        {bar::kPercent, 84, 1000, "hp 8.4%", 0.084f},
        {bar::kPercent, 2000000, 2000000, "hp 100%", 1},
        {bar::kCurrentOfTotal, -5, 10, "hp 0/10", 0},
        {bar::kCurrentOfTotal, 3, 0, "hp 1/1", 1},
        {bar::kRequestedOfTotal, 150, 100, "hp 150/100", 1},
        {bar::kCurrent, 7, 10, "hp 7", 0.7f},
        {bar::kNoText, 7, 10, "", 0.7f},
    };
    for (const Case& c : cases) {
        ProgressBar* bar = Plain(c.type);
        parts.text->SetText("");
        bar->SetWord("hp ");
        bar->SetValue(c.current, c.total, false, false, false, 1);
        EXPECT_EQ(parts.text->text(), c.text) << c.current << " of " << c.total;
        EXPECT_NEAR(Fill(parts.fill), c.fill, 1e-6f) << c.current << " of " << c.total;
    }
}

TEST_F(ProgressBarTest, OneShownValueChangingAloneWritesTheTextAgain) {
    // Each row changes a single input of the text, so a bar that skips writing an unchanged text
    // has to compare the requested value and the total as well as the held value. For 150 and then
    // 200 of 100, the held value is 100 both times.
    struct Case {
        const char* change;
        int type;
        int first;
        int firstTotal;
        int then;
        int thenTotal;
        const char* text;
    } cases[] = {
        // Held at the total both times: only the requested value differs.
        {"the requested value", bar::kRequestedOfTotal, 150, 100, 200, 100, "hp 200/100"},
        {"the total", bar::kCurrentOfTotal, 50, 100, 50, 200, "hp 50/200"},
    };
    for (const Case& c : cases) {
        ProgressBar* bar = Plain(c.type);
        bar->SetWord("hp ");
        bar->SetValue(c.first, c.firstTotal, false, false, false, 1);
        bar->SetValue(c.then, c.thenTotal, false, false, false, 1);
        EXPECT_EQ(parts.text->text(), c.text) << c.change;
    }
}

TEST_F(ProgressBarTest, AnAnimatingBarWritesItsTextAgainOnceWhatItShowsDiffersFromTheText) {
    // The rows write the text, mWord and mTxtType directly instead of through a setter, so the bar
    // is not told of the change. It has to notice on its next animated frame by comparing what it
    // shows with what it would write.
    struct Case {
        const char* change;
        void (*apply)(ProgressBar*, engine::Text*);
        const char* text;
    } cases[] = {
        {"the text set elsewhere", [](ProgressBar*, engine::Text* text) { text->SetText("other"); }, "hp 50/100"},
        {"the word", [](ProgressBar* bar, engine::Text*) { bar->mWord = "mp "; }, "mp 50/100"},
        {"the text type", [](ProgressBar* bar, engine::Text*) { bar->mTxtType = bar::kPercent; }, "hp 50%"},
    };
    for (const Case& c : cases) {
        ProgressBar* bar = Plain(bar::kCurrentOfTotal);
        bar->SetWord("hp ");
        bar->SetValue(50, 100, false, false, false, 100);
        // A leg of a whole second over which the shown value stays at 50.
        bar->SetValue(51, 100, true, false, false, 100);
        // The leg covers 1 of 100 at 100 s a bar, so 1 s. After these two frames and the one
        // below, the value is near 50.05 and its whole part is still 50, which rules out a change
        // of value as the reason for the new text.
        RunFrames(2);
        EXPECT_EQ(parts.text->text(), "hp 50/100") << c.change;
        c.apply(bar, parts.text);
        RunFrames(1);
        EXPECT_EQ(bar->Current(), 50) << c.change;
        EXPECT_EQ(parts.text->text(), c.text) << c.change;
    }
}

TEST_F(ProgressBarTest, TheFillTweenEndsUncompletedWithTheFillOrTheBarAndStaysFoundByTheFill) {
    // The three ways a leg can end early. The tween has the fill's rectangle as its target, so
    // Kill finds exactly one. In each row the callback must stay silent and the text must stay as
    // it was.
    struct Case {
        const char* end;
        void (*apply)(ProgressBar*, const Parts&);
        bool fillGone;
    } cases[] = {
        {"killed by the fill's rectangle",
         [](ProgressBar*, const Parts& p) { EXPECT_EQ(engine::TweenManager::Kill(&p.fill->rectTransform()), 1); },
         false},
        {"the fill destroyed",
         [](ProgressBar*, const Parts& p) { engine::Object::DestroyImmediate(p.fill->gameObject()); }, true},
        // Never woken, the bar hears no OnDestroy: only the tween's own binding stops it.
        {"the bar destroyed", [](ProgressBar* bar, const Parts&) { engine::Object::DestroyImmediate(bar); }, false},
    };
    for (const Case& c : cases) {
        GameObject* root = GameObject::Create("asleep");
        // Switched off before the bar is added, so the bar's wake-up does not run; InitData and
        // the tween work all the same.
        root->SetActive(false);
        parts = Build(root);
        auto* bar = root->AddComponent<ProgressBar>();
        Wire(bar, parts);
        bar->InitData(bar::kCurrentOfTotal, [this] { ++completions; });
        // Counted for each row, so the later checks measure just this bar's tween.
        const int before = engine::TweenManager::ActiveCount();
        // A leg of 5 s, far from over when its end comes.
        bar->SetValue(50, 100, true, false, false, 10);
        RunFrames(3);
        ASSERT_EQ(engine::TweenManager::ActiveCount(), before + 1) << c.end;
        // The fill and the text as they stood at the moment of the end. A tween that ran on for
        // the next two frames would move the fill away from this value.
        const float shown = Fill(parts.fill);
        const std::string text = parts.text->text();
        c.apply(bar, parts);
        RunFrames(2);
        EXPECT_EQ(engine::TweenManager::ActiveCount(), before) << c.end;
        EXPECT_EQ(completions, 0) << c.end;
        EXPECT_EQ(parts.text->text(), text) << c.end;
        // After the fill has been destroyed parts.fill points at nothing, so it must not be read.
        // Its text is a separate object and can still be compared.
        if (!c.fillGone) {
            EXPECT_FLOAT_EQ(Fill(parts.fill), shown) << c.end;
        }
    }
}

TEST_F(ProgressBarTest, DOProgressCountsWholeValuesWithoutTheBarsOwnAnimation) {
    ProgressBar* bar = Plain(bar::kCurrentOfTotal);
    bar->SetValue(3, 10, false, false, false, 1);
    const int before = engine::TweenManager::ActiveCount();
    // One outer tween hands the bar whole values without animating them. If it asked the bar to
    // animate, the bar would add a tween of its own and the count would go past before + 1.
    TweenKit::DOProgress(bar, 10, 0.5f);
    EXPECT_EQ(engine::TweenManager::ActiveCount(), before + 1);
    std::vector<int> seen;
    for (int frame = 0; frame < 32; ++frame) {
        RunFrames(1);
        // Keeps a value just when it differs from the last one, so seen lists the steps of the
        // count. The first frame gives 3 + 7 / 30, still 3.
        if (seen.empty() || seen.back() != bar->Current()) seen.push_back(bar->Current());
        // 0.5 s is 30 frames: the tween is alive after frames 1 to 29 and gone after the 30th,
        // which has loop index 29. The two frames left show that nothing starts afterwards.
        EXPECT_EQ(engine::TweenManager::ActiveCount(), frame < 29 ? before + 1 : before) << "the bar starts no tween";
    }
    EXPECT_EQ(seen.front(), 3);
    EXPECT_EQ(seen.back(), 10);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(parts.text->text(), "10/10");
    EXPECT_FLOAT_EQ(Fill(parts.fill), 1);
}

TEST_F(ProgressBarTest, TheHitPointBarsTrailFollowsTwoTenthsLaterOverTheSameTime) {
    GameObject* root = GameObject::Create("hp");
    parts = Build(root);
    auto* hp = root->AddComponent<ProgressBarHp>();
    Wire(hp, parts);
    // Wire does not cover the trailing image, so it is set here, before InitData.
    hp->barIng = parts.trailing;
    hp->InitData(bar::kCurrent, [this] { ++completions; });
    EXPECT_EQ(hp->Current(), 1) << "full: 1 of 1";
    hp->SetValue(100, 100, false, 0.4f);
    hp->SetValue(40, 100, true, 0.4f);
    RunFrames(12);
    // The fill needs 0.24 s, about 14.4 frames. After 12 of them an even pace gives 1 - 0.6 × 12 /
    // 14.4 = 0.5.
    EXPECT_LT(Fill(parts.fill), 0.55f);
    EXPECT_FLOAT_EQ(Fill(parts.trailing), 1) << "the trailing bar waits 0.2 s";
    RunFrames(3);
    EXPECT_FLOAT_EQ(Fill(parts.fill), 0.4f) << "0.24 s for 60 of 100 at 0.4 s a bar";
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(parts.text->text(), "40");
    // The trail starts at 0.2 s and takes 0.24 s, so it ends at 0.44 s, between frame 26 and frame
    // 27. This brings the count to 26 frames and the next step to 28.
    RunFrames(11);
    EXPECT_GT(Fill(parts.trailing), 0.4f) << "the trailing bar is still on its way at 0.43 s";
    RunFrames(2);
    EXPECT_FLOAT_EQ(Fill(parts.trailing), 0.4f);
    // A new value kills both tweens without completing them.
    hp->SetValue(100, 100, true, 0.4f);
    RunFrames(2);
    // Unlike the plain bar, which completes the leg it interrupts, this one drops it: the count
    // stays at 1, and the trail takes the new value at once without its delay.
    hp->SetValue(10, 100, false, 0.4f);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(Fill(parts.trailing), 0.1f);
}

// Adds the bar whose total is split into layers of layerHp points each, with the fill covering one
// layer at a time.
class ProgressBarLayersTest : public ProgressBarTest {
protected:
    ProgressBarLayers* Layers(int layerHp) {
        GameObject* root = GameObject::Create("layers");
        parts = Build(root);
        auto* layers = root->AddComponent<ProgressBarLayers>();
        Wire(layers, parts);
        layers->barIng = parts.trailing;
        layers->InitData(bar::kCurrent, [this] { ++completions; }, layerHp);
        return layers;
    }
    engine::Color Colour() const { return parts.fill->color(); }
    // Colours the tests expect for the first layers: red for layer 0, green for layer 1 and blue
    // for layer 2.
    static constexpr engine::Color kGreen{0, 1, 0, 1};
    static constexpr engine::Color kBlue{0, 0, 1, 1};
    static constexpr engine::Color kRed{1, 0, 0, 1};
};

TEST_F(ProgressBarLayersTest, TheFillShowsTheValueWithinItsLayerInTheLayersColour) {
    // The layer is (value - 1) / 100 and the fill is the remainder of value / 100. So 101 is layer
    // 1 with 0.01 shown, while 100 and 300 show an empty fill in the colour of the layer just used
    // up, 0 and 2. 550 lies in layer 5, which is red again.
    struct Case {
        int value;
        float fill;
        engine::Color colour;
    } cases[] = {{250, 0.5f, kBlue}, {100, 0, kRed}, {101, 0.01f, kGreen}, {300, 0, kBlue}, {550, 0.5f, kRed}};
    ProgressBarLayers* layers = Layers(100);
    for (const Case& c : cases) {
        layers->SetValue(c.value, 1000, false, 0.4f);
        EXPECT_NEAR(Fill(parts.fill), c.fill, 1e-6f) << c.value;
        EXPECT_EQ(Colour(), c.colour) << c.value;
        EXPECT_EQ(parts.text->text(), std::to_string(c.value));
    }
}

TEST_F(ProgressBarLayersTest, AChangeAcrossALayerRunsOutJumpsAndDrainsInTheNextColour) {
    ProgressBarLayers* layers = Layers(100);
    layers->SetValue(250, 1000, false, 1);
    // 250 to 150 crosses the border at 200: layer 2 runs from half to empty in 30 frames, then
    // layer 1 from full to half in another 30. The checks fall at frames 15, 35, 55 and 62.
    layers->SetValue(150, 1000, true, 1);
    RunFrames(15);
    EXPECT_EQ(Colour(), kBlue) << "the first leg empties layer 2 in 0.5 s";
    EXPECT_GT(layers->Current(), 200);
    RunFrames(20);
    // The colour changes together with the jump to full, five frames into the second leg, and not
    // at the start of the whole change.
    EXPECT_EQ(Colour(), kGreen);
    EXPECT_GT(Fill(parts.fill), 0.5f) << "draining from full";
    RunFrames(20);
    EXPECT_EQ(completions, 0);
    RunFrames(7);
    EXPECT_EQ(completions, 1) << "the second leg takes half the layer time, 0.5 s";
    EXPECT_FLOAT_EQ(Fill(parts.fill), 0.5f);
    EXPECT_EQ(layers->Current(), 150);
    EXPECT_EQ(parts.text->text(), "150");
}

TEST_F(ProgressBarLayersTest, ALayerSizeBelowOneCountsAsOneAndNoColoursKeepTheFillsColour) {
    ProgressBarLayers* layers = Layers(0);
    // With no colours there is nothing to pick a layer's colour from, so the fill must keep the
    // one set below.
    layers->BarColors.clear();
    parts.fill->SetColor({0.5f, 0.5f, 0.5f, 1});
    layers->SetValue(7, 10, false, 0.4f);
    // A size of 0 is taken as 1, which avoids dividing by zero: (7 - 1) / 1 = 6, and 7 leaves no
    // remainder, so the fill is empty.
    EXPECT_EQ(layers->mLayerNum, 6);
    EXPECT_FLOAT_EQ(Fill(parts.fill), 0);
    EXPECT_EQ(Colour(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(ProgressBarTest, TheCharacterGroupTurnsToTheSceneCameraWhileItHasATarget) {
    GameObject* root = GameObject::Create("role");
    root->AddComponent<engine::RectTransform>();
    auto* role = root->AddComponent<ProgressBarRole>();
    GameObject* hpObject = GameObject::Create("hp");
    parts = Build(hpObject);
    auto* hp = hpObject->AddComponent<ProgressBarHp>();
    Wire(hp, parts);
    role->m_barHp = hp;
    role->SetOffset({5, 40});
    // The hit point bar gets no InitData from the test. The group passes the text type on to it,
    // which is why the text below reads as value and total.
    role->InitData(bar::kCurrentOfTotal);
    RunFrames(1);
    EXPECT_EQ(root->transform().localPosition(), (engine::Vector3{5, 40, 0}));
    // The first two numbers reach the hit point bar as its value and total.
    role->SetData(30, 60, 1, 2, 3, 4, false);
    EXPECT_EQ(parts.text->text(), "30/60");

    engine::Camera* camera = GameObject::Create("camera")->AddComponent<engine::Camera>();
    camera->transform().SetEulerAngles({30, 45, 0});
    CameraMgr::Ins()->SetSceneCamera(camera);
    RunFrames(1);
    EXPECT_EQ(root->transform().eulerAngles(), (engine::Vector3{0, 0, 0})) << "no target: nothing turns";
    role->SetTarget(GameObject::Create("hero"));
    RunFrames(1);
    EXPECT_NEAR(root->transform().eulerAngles().y, 45, 1e-3f);
    camera->transform().SetEulerAngles({0, 90, 0});
    RunFrames(1);
    EXPECT_NEAR(root->transform().eulerAngles().y, 90, 1e-3f) << "it follows the camera each frame";
    // The destroyed camera is not taken out of CameraMgr, so the group has to notice that it is
    // gone and keep its last turn of 90.
    engine::Object::DestroyImmediate(camera->gameObject());
    RunFrames(1);
    EXPECT_NEAR(root->transform().eulerAngles().y, 90, 1e-3f) << "without a live camera nothing turns";
}

}  // namespace
}  // namespace Qolibs
