// Designers' tween lists played on interface objects: the rules each kind turns its values into a
// tween by, the triggers, the delay counter, the ending walk and the logged failures.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/support/ExpectNear.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/UITweenPlayer.h"
#include "ui/lua/wrap_ui.h"

namespace Qolibs {
namespace {

using engine::GameObject;
using engine::LogType;
using engine::Vector3;
using engine::testing::ExpectNear;
using engine::testing::LogRecorder;

constexpr float kTolerance = 1e-3f;

// The player sits on an inactive holder, so nothing plays until a test activates it or calls the
// player directly. The animated icon is a separate, active object outside the holder.
class UITweenPlayerTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        holder = GameObject::Create("panel");
        // Comes before the player is added, so that the player is not enabled while its list is
        // still empty.
        holder->SetActive(false);
        player = holder->AddComponent<UITweenPlayer>();
        icon = GameObject::Create("icon");
        // Interface objects stand on rectangles; adding a graphic later would replace the transform.
        icon->AddComponent<engine::RectTransform>();
    }

    // A one-second entry of `type` on the icon.
    TweenData Entry(TweenType type) {
        TweenData entry;
        entry.TweenType = type;
        entry.Time = 1;
        entry.TweenObj = &icon->transform();
        return entry;
    }

    GameObject* holder = nullptr;
    UITweenPlayer* player = nullptr;
    GameObject* icon = nullptr;
};

// atOnce is the position expected as soon as ExcuteTween returns, with no frame run; atEnd is the
// one after the tween has finished.
struct MoveCase {
    const char* name;
    Vector3 start;
    Vector3 end;
    Vector3 atOnce;
    Vector3 atEnd;
};

// The icon stands at (10, 20, 5) before each entry; a kind that tweens one axis leaves the others.
TEST_F(UITweenPlayerTest, PositionAndOffsetEntriesSetTheirStartAndEndWhereTheRulesSay) {
    const Vector3 p{10, 20, 5};
    // Position entries take their values as absolute. With x alone they tween x, with x and y the
    // whole vector, and with y alone just y. Offset entries add x and y to where the icon stands
    // and ignore z: (3, 4, 9) on (10, 20, 5) ends at (13, 24, 5). An offset given as the start
    // makes the icon jump away first and then return.
    const std::vector<std::pair<TweenType, MoveCase>> cases = {
        {TweenType::Position, {"x only", {5, 0, 0}, {9, 0, 0}, {5, 20, 5}, {9, 20, 5}}},
        {TweenType::Position, {"all zero tweens x", {0, 0, 0}, {0, 0, 0}, {0, 20, 5}, {0, 20, 5}}},
        {TweenType::Position, {"with x, all axes", {1, 2, 3}, {4, 5, 6}, {1, 2, 3}, {4, 5, 6}}},
        {TweenType::Position, {"no x, y only", {0, 3, 8}, {0, 7, 9}, {10, 3, 5}, {10, 7, 5}}},
        {TweenType::Offset, {"out in y", {}, {0, 40, 9}, p, {10, 60, 5}}},
        {TweenType::Offset, {"out in x and y", {}, {3, 4, 9}, p, {13, 24, 5}}},
        {TweenType::Offset, {"out in x", {}, {7, 0, 9}, p, {17, 20, 5}}},
        {TweenType::Offset, {"jumps up and comes back", {0, 40, 0}, {}, {10, 60, 5}, p}},
        {TweenType::Offset, {"jumps aslant and comes back", {3, 4, 0}, {}, {13, 24, 5}, p}},
        {TweenType::Offset, {"jumps right and comes back", {6, 0, 0}, {}, {16, 20, 5}, p}},
    };
    for (const auto& [type, c] : cases) {
        SCOPED_TRACE(c.name);
        // Every case has to begin at p, since offsets are measured from the current position and
        // the previous case has moved the icon.
        icon->transform().SetLocalPosition(p);
        TweenData entry = Entry(type);
        entry.StartValue = c.start;
        entry.EndValue = c.end;
        ASSERT_NE(player->ExcuteTween(entry), nullptr);
        // The start value is applied inside the call, so the icon does not show its old place for
        // a frame.
        ExpectNear(icon->transform().localPosition(), c.atOnce);
        RunFrames(61);
        ExpectNear(icon->transform().localPosition(), c.atEnd);
    }
}

// Such an entry writes x and nothing else, so the y of 77 set halfway through survives to the end.
TEST_F(UITweenPlayerTest, AnXOnlyPositionLeavesYFreeToMoveMeanwhile) {
    TweenData entry = Entry(TweenType::Position);
    entry.StartValue = {5, 0, 0};
    entry.EndValue = {9, 0, 0};
    player->ExcuteTween(entry);
    RunFrames(30);
    icon->transform().SetLocalPosition({icon->transform().localPosition().x, 77, 0});
    RunFrames(31);
    ExpectNear(icon->transform().localPosition(), {9, 77, 0});
}

// Five kinds run at once on one icon, each on its own component or property, so none may disturb
// another.
TEST_F(UITweenPlayerTest, ScaleRotationColourAlphaAndFillEntriesDriveTheirComponents) {
    // A z of 3 differs from the 9 in the scale entry, which shows that scale entries change x and
    // y and leave z as it is.
    icon->transform().SetLocalScale({1, 1, 3});
    auto* group = icon->AddComponent<engine::CanvasGroup>();
    auto* image = icon->AddComponent<engine::Image>();
    // A fill entry is refused on an image of another type.
    image->SetType(engine::Image::Type::Filled);
    TweenData scale = Entry(TweenType::Scale);
    scale.StartValue = {2, 2, 9};
    scale.EndValue = {4, 6, 9};
    TweenData rotate = Entry(TweenType::Rotation);
    rotate.StartValue = {0, 0, 10};
    rotate.EndValue = {0, 0, 350};
    TweenData colour = Entry(TweenType::Color);
    colour.StartColor = {1, 0, 0, 1};
    colour.EndColor = {0, 0, 1, 0.5f};
    TweenData alpha = Entry(TweenType::Alpha);
    alpha.StartAlpha = 0.2f;
    alpha.EndAlpha = 0.8f;
    TweenData fill = Entry(TweenType::Circle);
    fill.StartFillAmount = 0.1f;
    fill.EndFillAmount = 0.6f;
    for (const TweenData* entry : {&scale, &rotate, &colour, &alpha, &fill})
        ASSERT_NE(player->ExcuteTween(*entry), nullptr);
    ExpectNear(icon->transform().localScale(), {2, 2, 3});
    EXPECT_NEAR(group->alpha(), 0.2f, kTolerance);
    EXPECT_NEAR(image->color().r, 1, kTolerance);
    EXPECT_NEAR(image->fillAmount(), 0.1f, kTolerance);
    RunFrames(30);
    // The shortest way from 10 to 350 degrees runs back through 0.
    const float z = icon->transform().localEulerAngles().z;
    // Halfway along the 20 degrees the angle is 0, which may read as slightly above 0 or slightly
    // below 360.
    EXPECT_TRUE(z < 1 || z > 359) << z;
    RunFrames(31);
    ExpectNear(icon->transform().localScale(), {4, 6, 3});
    // The end may be stored as -10 or as 350; adding 360 and taking the remainder turns both into
    // 350.
    EXPECT_NEAR(std::fmod(icon->transform().localEulerAngles().z + 360, 360.0f), 350, 0.01f);
    EXPECT_NEAR(image->color().b, 1, kTolerance);
    EXPECT_NEAR(image->color().a, 0.5f, kTolerance);
    EXPECT_NEAR(group->alpha(), 0.8f, kTolerance);
    EXPECT_NEAR(image->fillAmount(), 0.6f, kTolerance);
}

// Called directly, ExcuteTween reports this by throwing. The text begins with the name of the
// target object, so a designer can tell which object in a long list is at fault.
TEST_F(UITweenPlayerTest, AFillEntryNeedsAFilledImageAndSaysWhichObjectLacksIt) {
    TweenData fill = Entry(TweenType::Circle);
    try {
        player->ExcuteTween(fill);
        ADD_FAILURE() << "no error without an image";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "icon的Image组件不存在");
    }
    // A newly added image is not of the filled type, so this leads to the second message.
    icon->AddComponent<engine::Image>();
    try {
        player->ExcuteTween(fill);
        ADD_FAILURE() << "no error for a simple image";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "icon的Image组件类型需为 Filled ");
    }
}

// Unlike the fill entry, these failures are logged by BeginTween and do not throw. Nothing is
// tracked in exts afterwards, so there is nothing left to end.
TEST_F(UITweenPlayerTest, EntriesWithoutATweenLogWhyAndAreSkipped) {
    // Entry 0 has no CanvasGroup to work on, entry 1 gets a type that matches no kind, and entry 2
    // loses its target. The indices 7 and -1 lie outside the list.
    player->dataArray = {Entry(TweenType::Alpha), Entry(TweenType::Position), Entry(TweenType::Position)};
    player->dataArray[1].TweenType = static_cast<TweenType>(9);
    player->dataArray[2].TweenObj = nullptr;
    struct Case {
        int index;
        const char* logged;
    };
    for (const Case& c :
         {Case{7, "数据错误"}, Case{-1, "数据错误"}, Case{0, "icon: no CanvasGroup to tween"},
          Case{1, "[UITweenPlayer Type Error]无相关匹配类型tween"}, Case{2, "未绑定UITweenPlayer对象"}}) {
        SCOPED_TRACE(c.index);
        // A new recorder for each case, so that the comparison sees that case's message alone.
        LogRecorder log;
        player->BeginTween(c.index, nullptr);
        EXPECT_EQ(log.Texts(LogType::Error), std::vector<std::string>{c.logged});
        EXPECT_TRUE(player->exts.empty());
    }
}

TEST_F(UITweenPlayerTest, AnUnsetEaseFollowsTheCurveAndZeroLoopsLeaveTheLoopsAlone) {
    auto* group = icon->AddComponent<engine::CanvasGroup>();
    TweenData entry = Entry(TweenType::Alpha);
    entry.EndAlpha = 1;
    entry.EaseType = engine::Ease::Unset;
    // Flat at both ends: a quarter of the way in, the curve is at 0.15625, not 0.25.
    entry.CustomEase = engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}});
    player->ExcuteTween(entry);
    // 15 of 60 frames are a quarter of the way. With flat tangents the curve is 3t² - 2t³, which
    // gives 0.1875 - 0.03125 = 0.15625.
    RunFrames(15);
    EXPECT_NEAR(group->alpha(), 0.15625f, kTolerance);
    RunFrames(46);

    entry.EaseType = engine::Ease::Linear;
    entry.LoopType = engine::LoopType::Yoyo;
    // Zero loops means a single run that ends at 1. Two yoyo loops go up and back down, so they
    // end at 0 after two seconds, which the 130 frames cover.
    for (const auto& [loops, end] : std::vector<std::pair<int, float>>{{0, 1}, {2, 0}}) {
        SCOPED_TRACE(loops);
        entry.Loops = loops;
        const auto tween = player->ExcuteTween(entry);
        RunFrames(130);
        EXPECT_NEAR(group->alpha(), end, kTolerance);
        // Also shows that zero loops is not taken as endless: the tween has finished.
        EXPECT_FALSE(tween->IsActive());
    }
}

// Disabling in the middle of a run must not leave the icon between two states: the tweens jump to
// their end, run their completions and are dropped. The next enable then begins from the start
// value again.
TEST_F(UITweenPlayerTest, AnOnEnablePlayerRestartsOnEveryEnableAndDisablingCompletesAndKills) {
    TweenData scale = Entry(TweenType::Scale);
    scale.StartValue = {1, 1, 0};
    scale.EndValue = {3, 3, 0};
    player->dataArray = {scale};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        holder->SetActive(true);
        ExpectNear(icon->transform().localScale(), {1, 1, 1});
        ASSERT_EQ(player->exts.size(), 1u);
        // The copy keeps the tween reachable after the player has emptied exts.
        const auto tween = player->exts[0];
        int completed = 0;
        tween->OnComplete([&completed] { ++completed; });
        // 20 of 60 frames, so the tween is interrupted well before its end.
        RunFrames(20);
        holder->SetActive(false);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(tween->IsActive());
        EXPECT_TRUE(player->exts.empty());
        ExpectNear(icon->transform().localScale(), {3, 3, 1});
    }
}

TEST_F(UITweenPlayerTest, AnOnStartPlayerBeginsOnceAtStartAndNotOnEnable) {
    player->triggerType = TweenTriggerType::OnStart;
    TweenData move = Entry(TweenType::Position);
    move.EndValue = {4, 0, 0};
    player->dataArray = {move};
    holder->SetActive(true);
    // Enabling alone starts nothing; the list begins in the first frame after it.
    EXPECT_TRUE(player->exts.empty());
    RunFrames(1);
    EXPECT_EQ(player->exts.size(), 1u);
}

// With DelayAll the wait is a tween of its own, tracked in exts, and the entry's tween is built
// when that counter completes. Until then the target is left untouched.
TEST_F(UITweenPlayerTest, ADelayAllEntryWaitsOnATrackedCounterAndEndTweenEndsBoth) {
    auto* group = icon->AddComponent<engine::CanvasGroup>();
    TweenData entry = Entry(TweenType::Alpha);
    entry.EndAlpha = 1;
    entry.Delay = 2;
    entry.DelayAll = true;
    player->dataArray = {entry};
    int completed = 0;
    player->BeginTween(0, [&completed] { ++completed; });
    ASSERT_EQ(player->exts.size(), 1u);
    EXPECT_NEAR(group->alpha(), 1, kTolerance) << "the entry waits before its start state too";
    RunFrames(121);
    // The counter is still listed after it has completed, and the entry's tween stands behind it.
    ASSERT_EQ(player->exts.size(), 2u);
    EXPECT_LT(group->alpha(), 0.05f) << "the entry's own tween has just begun";
    player->EndTween();
    // The callback given to BeginTween belongs to the entry, not to the counter, so it has run
    // once by now.
    EXPECT_EQ(completed, 1);

    // Ended while the counter still runs: the counter's completion starts the entry, and the same
    // walk completes and kills that one as well.
    player->BeginTween(0, [&completed] { ++completed; });
    const auto counter = player->exts.back();
    // The list grows while it is being walked: completing the counter appends the entry's tween.
    // The walk has to reach that new element, otherwise it would play on after EndTween.
    player->EndTween();
    EXPECT_FALSE(counter->IsActive());
    EXPECT_TRUE(player->exts.empty());
    EXPECT_EQ(completed, 2);
    EXPECT_NEAR(group->alpha(), 1, kTolerance);
}

// The entries' tweens ignore the time scale, so they still play while the game is paused, but a
// DelayAll counter follows it and stands still.
TEST_F(UITweenPlayerTest, AtTimeScaleZeroEntriesRunWhileADelayCounterWaits) {
    auto* group = icon->AddComponent<engine::CanvasGroup>();
    TweenData alpha = Entry(TweenType::Alpha);
    alpha.EndAlpha = 1;
    TweenData delayed = Entry(TweenType::Position);
    delayed.EndValue = {5, 0, 0};
    delayed.Delay = 0.5f;
    delayed.DelayAll = true;
    player->dataArray = {alpha, delayed};
    engine::Time::SetTimeScale(0);
    holder->SetActive(true);
    RunFrames(61);
    EXPECT_NEAR(group->alpha(), 1, kTolerance);
    // The two are the alpha tween and the waiting counter. Had the half-second counter completed
    // within the 61 frames, the position tween would be a third.
    EXPECT_EQ(player->exts.size(), 2u) << "the counter has not completed";
}

TEST_F(UITweenPlayerTest, EntriesAreIndexedFromZeroAndEachRunCopiesThem) {
    player->dataArray = {Entry(TweenType::Position), Entry(TweenType::Position)};
    TweenData replacement = Entry(TweenType::Scale);
    player->SetDataArray(1, replacement);
    // Writing past the end is ignored and the list keeps its size, whereas reading there throws,
    // as the checks below show.
    player->SetDataArray(2, replacement);
    EXPECT_EQ(player->dataArray.size(), 2u);
    EXPECT_EQ(player->GetDataArray(1).TweenType, TweenType::Scale);
    EXPECT_EQ(player->GetDataArray(0).TweenType, TweenType::Position);
    EXPECT_THROW(player->GetDataArray(2), std::out_of_range);
    EXPECT_THROW(player->GetDataArray(-1), std::out_of_range);

    // A change made while the counter waits reaches later runs only.
    player->dataArray[0].EndValue = {8, 0, 0};
    player->dataArray[0].Delay = 0.25f;
    player->dataArray[0].DelayAll = true;
    player->BeginTween(0, nullptr);
    player->dataArray[0].EndValue = {-8, 0, 0};
    // The delay of 0.25 s takes 15 frames and the tween 60, with one more for each. An end at 8
    // and not at -8 shows that BeginTween took its own copy of the entry.
    RunFrames(16 + 61);
    EXPECT_NEAR(icon->transform().localPosition().x, 8, kTolerance);
}

TEST_F(UITweenPlayerTest, ATemplatePlayerFindsItsTargetBelowItAndPlaysWhenItAppears) {
    // Registers the player's type before the template is built, as the template names it and its
    // fields as text.
    RegisterTweenPlayerLua();
    // TweenObj is given as the name of a child and has to become a pointer to that child of the
    // new object. The second entry names no target, so it is logged and skipped while the first
    // one plays.
    const engine::ObjectTemplate tree("popup", R"({
        "name": "popup",
        "components": [{"type": "UITweenPlayer", "fields": {"triggerType": 2, "dataArray": [
            {"Time": 1, "TweenObj": "body", "TweenType": 0, "StartValue": [0, 0, 0], "EndValue": [0, 30, 0]},
            {"Time": 1, "TweenType": 0, "EndValue": [6, 0, 0]}
        ]}}],
        "children": [{"name": "body", "position": [0, 5, 0]}]
    })");
    LogRecorder log;
    GameObject* popup = tree.Instantiate(nullptr);
    auto* built = popup->GetComponent<UITweenPlayer>();
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(built->dataArray.size(), 2u);
    EXPECT_EQ(built->dataArray[0].TweenObj.get(), popup->transform().Find("body"));
    // Trigger 2 starts the list as soon as the object appears, so the tween is there before any
    // frame has run.
    EXPECT_EQ(built->exts.size(), 1u) << "the entry without target is skipped";
    EXPECT_EQ(log.Texts(LogType::Error), std::vector<std::string>{"未绑定UITweenPlayer对象"});
    RunFrames(61);
    EXPECT_NEAR(popup->transform().Find("body")->localPosition().y, 30, kTolerance);
}

// An entry the template gets wrong keeps the whole list out, and says so, rather than play a
// list with a hole in it.
TEST_F(UITweenPlayerTest, AListWithAnEntryOfTheWrongShapeIsLoggedAndLeftOut) {
    RegisterTweenPlayerLua();
    // In order: text where a number belongs, a number where an object name belongs, a vector with
    // two parts, and an entry that is no object at all. Each follows a valid entry, which must be
    // left out along with it.
    for (const char* entry : {R"({"Time": "long"})", R"({"TweenObj": 3})", R"({"EndValue": [1, 2]})", R"(7)"}) {
        SCOPED_TRACE(entry);
        const engine::ObjectTemplate tree("popup", std::string(R"({"name": "popup", "components": [{"type": "UITweenPlayer",
            "fields": {"triggerType": 0, "dataArray": [{"Time": 1}, )") + entry + "]}}]}");
        LogRecorder log;
        GameObject* popup = tree.Instantiate(nullptr);
        EXPECT_TRUE(popup->GetComponent<UITweenPlayer>()->dataArray.empty());
        const auto warnings = log.Texts(LogType::Warning);
        // One warning for the whole list, not one for each field.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("UITweenPlayer.dataArray has a value of the wrong kind"), std::string::npos) << warnings[0];
        engine::GameObject::DestroyImmediate(popup);
    }
}

// Targets below the player are mapped to the matching objects below the copy, so a copied panel
// animates its own parts and not those of the original. A target elsewhere has no counterpart and
// becomes null.
TEST_F(UITweenPlayerTest, ACopiedPlayerKeepsItsEntriesAndTargetsBelowTheCopy) {
    RegisterTweenPlayerLua();
    // Puts the icon below the holder, so that it is copied along and can be found under the copy.
    icon->transform().SetParent(&holder->transform());
    GameObject* outside = GameObject::Create("outside");
    TweenData own = Entry(TweenType::Position);
    own.EndValue = {0, 12, 0};
    own.CustomEase = engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 2, 0}});
    TweenData away = own;
    away.TweenObj = &outside->transform();
    player->dataArray = {own, away};
    // With no trigger, activating the copy further down does not play a list in which one entry
    // has lost its target.
    player->triggerType = TweenTriggerType::None;
    GameObject* copy = engine::Object::Instantiate(holder);
    auto* copied = copy->GetComponent<UITweenPlayer>();
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->dataArray.size(), 2u);
    copy->SetActive(true);
    EXPECT_EQ(copied->triggerType, TweenTriggerType::None);
    EXPECT_EQ(copied->dataArray[0].TweenObj.get(), copy->transform().Find("icon"));
    EXPECT_EQ(copied->dataArray[1].TweenObj.get(), nullptr) << "not below the copy";
    EXPECT_EQ(copied->dataArray[0].EndValue.y, 12);
    // The third number of a key is its incoming tangent. Checking it shows that the curve is
    // carried over with its shape and not just its times and values.
    EXPECT_EQ(copied->dataArray[0].CustomEase.keys()[1].inTangent, 2);
}

}  // namespace
}  // namespace Qolibs
