// The tween kits: targets fixed at the call, eases left alone unless asked, the Bézier points and
// paths, the random control point and the float tween that ends before its completion runs;
// checked from the scripts by name where the scripts are the callers.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/wrap_engine.h"
#include "engine/runtime/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/support/ExpectNear.h"
#include "engine/support/SceneFixture.h"
#include "engine/tween/PathTweener.h"
#include "engine/ui/RectTransform.h"
#include "ui/TweenKit.h"
#include "ui/TweenKitUtil.h"
#include "ui/UITweenPlayer.h"
#include "ui/lua/wrap_ui.h"

namespace Qolibs {
namespace {

using engine::GameObject;
using engine::Vector3;
using engine::testing::ExpectNear;

// Slack for values that went through a tween. Results that can be computed exactly, such as the
// Bézier points below, are compared with EXPECT_EQ instead.
constexpr float kTolerance = 1e-3f;

// One panel on a RectTransform that both sides can reach: C++ through panel and rect, scripts
// through the global panel. A test can so start a tween by its script name and read the outcome
// straight from the rectangle.
class TweenKitTest : public engine::testing::SceneFixture {
protected:
    // The order matters: the bindings are registered before the Lua environment is created, and
    // the global is set last because it needs both the environment and the finished panel.
    void SetUp() override {
        SceneFixture::SetUp();
        engine::LuaGameObject::Register();
        engine::RegisterTweenLua();
        engine::RegisterEngineMathLua();
        engine::RegisterEngineUiLua();
        RegisterUiLua();
        env.emplace();
        panel = GameObject::Create("panel");
        rect = panel->AddComponent<engine::RectTransform>();
        env->Global().Set("panel", env->MakeOwnedRef(std::make_unique<engine::LuaGameObject>(panel)));
    }
    // The environment owns the wrapper around the panel, so it is dropped while the scene that
    // holds the panel still stands.
    void TearDown() override {
        env.reset();
        SceneFixture::TearDown();
    }

    float Number(const char* name) { return env->Global().Get<float>(name); }

    std::optional<engine::LuaEnv> env;
    // Plain pointers to scene objects; the fixture does not delete them itself.
    GameObject* panel = nullptr;
    engine::RectTransform* rect = nullptr;
};

// The x move tweens towards a whole point, (50, 20), that is put together when the call is made.
// It therefore writes y as well, and overrides a y that somebody else sets while it runs.
TEST_F(TweenKitTest, RectangleMovesFixTheirTargetAtTheCall) {
    rect->SetAnchoredPosition({10, 20});
    env->DoString("panel.transform:DOMoveUIX(50, 1)", "test");
    // A frame is a sixtieth of a second here, so 30 frames are half of the one-second tween. The
    // 31 frames further down go one past the end, so that rounding in the summed time cannot leave
    // the tween unfinished.
    RunFrames(30);
    rect->SetAnchoredPosition({rect->anchoredPosition().x, 99});
    RunFrames(31);
    EXPECT_NEAR(rect->anchoredPosition().x, 50, kTolerance);
    EXPECT_NEAR(rect->anchoredPosition().y, 20, kTolerance) << "y was fixed at the call";

    // Both tweens run at once on different properties. The offset counts from where the first move
    // ended: (50, 20) plus (5, -5) gives (55, 15). The height tween must leave the width at the
    // 100 the rectangle started with.
    env->DoString("panel.transform:DOMoveUIOffset(5, -5, 1) panel.transform:DOHeight(40, 1)", "test");
    RunFrames(61);
    EXPECT_NEAR(rect->anchoredPosition().x, 55, kTolerance);
    EXPECT_NEAR(rect->anchoredPosition().y, 15, kTolerance);
    EXPECT_NEAR(rect->sizeDelta().y, 40, kTolerance);
    EXPECT_NEAR(rect->sizeDelta().x, 100, kTolerance);
}

TEST_F(TweenKitTest, AnUnsetEaseKeepsTheDefaultAndAnotherEaseIsSet) {
    // At half time the default linear ease stands half way; OutQuad (6) three quarters.
    for (const auto& [ease, halfWay] : std::vector<std::pair<int, float>>{{0, 50}, {6, 75}}) {
        SCOPED_TRACE(ease);
        rect->SetAnchoredPosition({0, 0});
        env->Global().Set("ease", ease);
        env->DoString("panel.transform:DOMoveUI(Engine.Vector2(100, 0), 1, ease)", "test");
        RunFrames(30);
        // The value is still moving at about 100 units a second for both eases, so an error of
        // 0.00001 s in the summed time already shifts it by 0.001. Hence a wider bound than
        // kTolerance.
        EXPECT_NEAR(rect->anchoredPosition().x, halfWay, 0.01f);
        // Plays the tween out before the next case resets the position, as a tween still running
        // would write over it.
        RunFrames(31);
    }
}

// Rotating y to 45 has to carry the x of 20 and z of 30 found at the call, and the z offset of 4
// is added to the present 3, giving 7. The two tweens run side by side without touching each
// other's values.
TEST_F(TweenKitTest, LocalRotateYKeepsTheOtherAnglesOfTheCallAndOffsetsAddToTheWorldPosition) {
    rect->SetLocalEulerAngles({20, 0, 30});
    rect->SetPosition({1, 2, 3});
    env->DoString(R"(
        local t = panel.transform
        t:DOLocalRotateY(45, 1)
        t:DOMoveOffsetZ(4, 1)
    )",
                  "test");
    RunFrames(61);
    ExpectNear(rect->localEulerAngles(), {20, 45, 30});
    ExpectNear(rect->position(), {1, 2, 7});
}

// Checks the curve at its ends and middle through the script, then the sampled list in C++. The
// script copies the vectors into flat tables because those can be read back as a vector of floats.
TEST_F(TweenKitTest, BezierPointsFollowTheCurveAndStopShortOfTheEnd) {
    env->DoString(R"(
        local s, c, e = Engine.Vector3(0, 0, 0), Engine.Vector3(4, 8, 0), Engine.Vector3(8, 0, 4)
        p0 = Qolibs.TweenKit.GetBezierPoint(s, c, e, 0)
        half = Qolibs.TweenKit.GetBezierPoint(s, c, e, 0.5)
        p1 = Qolibs.TweenKit.GetBezierPoint(s, c, e, 1)
        h = { half.x, half.y, half.z }
        ends = { p0.x, p0.y, p0.z, p1.x, p1.y, p1.z }
    )",
                  "test");
    // Exact comparison works because the weights at 0 and 1 are plain zeros and ones, and the
    // quarters and halves at 0.5 have exact binary values. For x at the middle: 0.25 * 0 + 0.5 * 4
    // + 0.25 * 8 = 4.
    EXPECT_EQ(env->Global().Get<std::vector<float>>("ends"), (std::vector<float>{0, 0, 0, 8, 0, 4}));
    // A quarter of the start, half the control, a quarter of the end.
    EXPECT_EQ(env->Global().Get<std::vector<float>>("h"), (std::vector<float>{4, 4, 1}));

    const Vector3 s{0, 0, 0}, c{4, 8, 0}, e{8, 0, 4};
    const auto points = TweenKit::GetBezierPointList(s, c, e);
    ASSERT_EQ(points.size(), 5u);
    // The divisor 5.01 rather than 5 keeps the samples off the end point: they run from 1 / 5.01,
    // about 0.1996, to 5 / 5.01, about 0.998. The start of the curve is not in the list either,
    // since i + 1 begins at 1.
    for (int i = 0; i < 5; ++i) ExpectNear(points[i], TweenKit::GetBezierPoint(s, c, e, (i + 1) / 5.01f));
    ExpectNear(points.back(), TweenKit::GetBezierPoint(s, c, e, 0.998f));
}

// The path has six points: the place where the transform stood, followed by the five samples. The
// start s of the curve is not among them, so the transform travels from stand directly to the
// first sample.
TEST_F(TweenKitTest, ABezierPathRunsThroughTheFivePointsFromWhereTheTransformStands) {
    const Vector3 stand{-3, -3, -3}, s{0, 0, 0}, c{4, 8, 0}, e{8, 0, 4};
    rect->SetPosition(stand);
    const auto tween = TweenKit::DOBezier(rect, s, c, e, 1);
    RunFrames(1);
    // The cast both proves that the kit built a path tween and gives access to its points. The
    // ASSERT stops the test on null before the pointer is used.
    const auto* path = dynamic_cast<engine::PathTweener*>(tween.get());
    ASSERT_NE(path, nullptr);
    std::vector<Vector3> expected{stand};
    for (const Vector3& point : TweenKit::GetBezierPointList(s, c, e)) expected.push_back(point);
    ASSERT_EQ(path->points().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) ExpectNear(path->points()[i], expected[i]);

    // The same curve once more through the script name, from the same place.
    rect->SetPosition(stand);
    env->DoString(
        "panel.transform:DOBezier(Engine.Vector3(0, 0, 0), Engine.Vector3(4, 8, 0), "
        "Engine.Vector3(8, 0, 4), 1)",
        "test");
    RunFrames(61);
    // The last sample is the resting place, not e: it lies near (7.984, 0.032, 3.984) while e is
    // (8, 0, 4).
    ExpectNear(rect->position(), expected.back());
}

// The control point is start + dir * r1 + w * r2nd + u * r3, where dir points from start to end, u
// is perpendicular to it and w is their cross product. The test rebuilds it from the same random
// sequence, which pins the ranges and also the order of the draws.
TEST_F(TweenKitTest, RandomControlPointsDrawInOrderAndMeetTheStartForAZeroLine) {
    struct Case {
        const char* name;
        Vector3 start;
        Vector3 end;
        Vector3 dir;
        Vector3 u;
    };
    const float r2 = std::sqrt(2.0f) / 2;
    // In the plane, u is dir turned a quarter to the left, so (1, 0, 0) gives (0, 1, 0). When the
    // line runs in depth, u is the diagonal (1, 1, 0) at unit length.
    const Case cases[] = {
        {"with depth", {0, 0, 0}, {0, 0, 10}, {0, 0, 1}, Vector3{1, 1, 0}.normalized()},
        {"in the screen plane", {1, 1, 0}, {11, 1, 0}, {1, 0, 0}, {0, 1, 0}},
        {"diagonal in the plane", {0, 0, 0}, {3, 3, 0}, {r2, r2, 0}, {-r2, r2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Random::InitState(7);
        const Vector3 point = TweenKit::RandomCPoint(c.start, c.end);
        // Seeding again with the same number replays the draws RandomCPoint just made. Swapping
        // two of the Range calls below would give each the other's number and break the match.
        engine::Random::InitState(7);
        const float dist = Vector3::Distance(c.start, c.end);
        // For the line of length 10 this lies between 2 and 8, and the two sideways draws between
        // -3 and 3.
        const float r1 = engine::Random::Range(0.2f * dist, 0.8f * dist);
        const float r2nd = engine::Random::Range(-0.3f * dist, 0.3f * dist);
        const float r3 = engine::Random::Range(-0.3f * dist, 0.3f * dist);
        const Vector3 w = Vector3::Cross(c.dir, c.u).normalized();
        ExpectNear(point, c.start + c.dir * r1 + w * r2nd + c.u * r3);
        // u and w are perpendicular to dir, so projecting onto dir leaves just the first draw. It
        // shows that the point stays between 20 and 80 percent of the way along.
        EXPECT_NEAR(Vector3::Dot(point - c.start, c.dir), r1, kTolerance);
    }
    // With start equal to end there is no direction to normalise and the ranges shrink to zero.
    // The result has to be the start itself, with no NaN in it.
    env->DoString(R"(
        local p = Qolibs.TweenKit.RandomCPoint(Engine.Vector3(2, 3, 4), Engine.Vector3(2, 3, 4))
        same = { p.x, p.y, p.z }
    )",
                  "test");
    EXPECT_EQ(env->Global().Get<std::vector<float>>("same"), (std::vector<float>{2, 3, 4}));
}

TEST_F(TweenKitTest, CountingTweensHandWholeOrFloatValuesToTheScript) {
    env->DoString(R"(
        steps = {}
        floats = 0
        Qolibs.TweenKit.DOProgressIntVal(3, 10, 1, function(v) steps[#steps + 1] = v end)
        Qolibs.TweenKit.DOProgressFloatVal(0, 1, 1, function(v) last = v; floats = floats + 1 end)
    )",
                  "test");
    RunFrames(61);
    // Read as doubles, so that a fraction handed to the script would still show; reading whole
    // numbers could hide it.
    const auto steps = env->Global().Get<std::vector<double>>("steps");
    ASSERT_FALSE(steps.empty());
    for (double step : steps) EXPECT_EQ(step, std::floor(step));
    EXPECT_EQ(steps.back(), 10);
    // A lower bound and not equality, because the first callback may come when the count has
    // already moved past 3.
    EXPECT_GE(steps.front(), 3);
    EXPECT_NEAR(Number("last"), 1, kTolerance);
    EXPECT_GT(Number("floats"), 1);
}

// The completion looks at its own tween and must find it inactive, so code run from there can rely
// on the tween being finished.
TEST_F(TweenKitTest, AFadeFloatTweenIsKilledBeforeItsCompletionRuns) {
    std::vector<float> seen;
    // Declared ahead of the call because the completion captures it by reference. It is filled
    // when FadeFloatTween returns, well before the completion runs in a later frame.
    std::shared_ptr<engine::Tween> tween;
    // Starts as true so that a completion that is never called fails the test too.
    bool activeAtCompletion = true;
    tween = TweenKitUtil::FadeFloatTween(
        2, 4, 1, [&seen](float v) { seen.push_back(v); }, [&] { activeAtCompletion = tween->IsActive(); },
        engine::Ease::InQuad);
    RunFrames(30);
    ASSERT_FALSE(seen.empty());
    // InQuad at half time gives 0.5 * 0.5 = 0.25 of the way, so 2.5 where a linear run would show
    // 3.
    EXPECT_NEAR(seen.back(), 2 + 2 * 0.25f, 0.01f) << "eased";
    RunFrames(31);
    EXPECT_FALSE(activeAtCompletion);
    EXPECT_NEAR(seen.back(), 4, kTolerance);
}

TEST_F(TweenKitTest, ScriptsStartEntriesOfAPlayerAndReadAndReplaceThemFromZero) {
    // The panel is switched off while the player is added and filled, so that no trigger can fire
    // on a half-built list.
    panel->SetActive(false);
    auto* player = panel->AddComponent<UITweenPlayer>();
    TweenData entry;
    entry.Time = 0.5f;
    entry.TweenObj = rect;
    entry.EndValue = {7, 0, 0};
    player->dataArray = {entry, entry};
    player->triggerType = TweenTriggerType::None;
    panel->SetActive(true);
    // GetDataArray gives the script an entry to edit, and SetDataArray writes it back. The first
    // run of entry 0 has already begun when that entry is turned into kind 6, so it still moves
    // the panel, while the second start fails for want of an Image.
    env->DoString(R"(
        local p = panel:GetComponent("UITweenPlayer")
        trigger = p.triggerType
        p.RunFinish = true
        local e = p:GetDataArray(1)
        e.EndValue = Engine.Vector3(3, 0, 0)
        e.TweenType = 1
        p:SetDataArray(1, e)
        kind = p:GetDataArray(1).TweenType
        p:BeginTween(0, function() done = true end)
        ok, err = pcall(function() return p:GetDataArray(2) end)
        local circle = p:GetDataArray(0)
        circle.TweenType = 6
        p:SetDataArray(0, circle)
        circleOk, circleErr = pcall(function() p:BeginTween(0, nil) end)
    )",
                  "test");
    EXPECT_EQ(Number("trigger"), 0);
    EXPECT_TRUE(player->RunFinish);
    EXPECT_EQ(Number("kind"), 1);
    EXPECT_EQ(player->dataArray[1].EndValue.x, 3);
    // Index 2 is one past the two entries; the failure arrives in the script as an error that
    // pcall can catch.
    EXPECT_FALSE(env->Global().Get<bool>("ok"));
    EXPECT_FALSE(env->Global().Get<bool>("circleOk"));
    EXPECT_NE(env->Global().Get<std::string>("circleErr").find("panel的Image组件不存在"), std::string::npos)
        << env->Global().Get<std::string>("circleErr");
    // Half a second is 30 frames, plus one to pass the end.
    RunFrames(31);
    EXPECT_TRUE(env->Global().Get<bool>("done"));
    EXPECT_NEAR(rect->localPosition().x, 7, kTolerance);
}

}  // namespace
}  // namespace Qolibs
