// The progress screen: its step line, the read-once cold-start time, the watchdog on scaled
// frame time and the icon's timeline on unscaled time.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "../FakeProviders.h"
#include "core/launch/IUiServices.h"
#include "core/launch/Splash.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace Qolibs {
namespace {

// Turns seconds into frame counts; the tests rely on the fixture advancing time by 1/60 s a frame.
constexpr int kFramesPerSecond = 60;

// The rotation tween as the interface library makes it, and what it was asked for.
class TweenOnlyUi final : public IUiServices {
public:
    void AddClickListener(engine::GameObject*, std::function<void()>) override {}
    void RemoveAllListeners() override {}
    std::shared_ptr<engine::Tween> LocalRotateTween(engine::Transform* target, float x, float y, float z,
                                                    float duration) override {
        ++calls;
        asked = {x, y, z};
        askedDuration = duration;
        return engine::TransformTweens::LocalRotate(target, asked, duration);
    }
    int calls = 0;
    engine::Vector3 asked;
    float askedDuration = 0;
};

class SplashTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Installed as a raw pointer to a fixture member, so TearDown has to take it out again
        // before the fixture goes away.
        IUiServices::Install(&ui);
        platform.reportSplashLog = [this] { ++uploads; };
        platform.gameDeltaTime = [] { return std::string("2.5"); };
        // Built hidden, the way the launch scene holds it until the launch opens it.
        screen = engine::GameObject::Create("SPLASH");
        screen->SetActive(false);
        engine::GameObject* roll = engine::GameObject::Create("Roll");
        roll->transform().SetParent(&screen->transform());
        engine::GameObject* text = engine::GameObject::Create("Text");
        text->transform().SetParent(&screen->transform());
        splash = screen->AddComponent<Splash>();
        // The references are filled in while the screen is still inactive, so they are set by the
        // time a test opens it.
        splash->RectRoll = roll->AddComponent<engine::RectTransform>();
        splash->TextStep = text->AddComponent<engine::Text>();
        icon = &roll->transform();
        // The static open and close calls act on this instance; without it they do nothing.
        Splash::SetInstance(splash);
    }
    void TearDown() override {
        IUiServices::Install(nullptr);
        SceneFixture::TearDown();
    }
    static void RunSeconds(int seconds) { RunFrames(seconds * kFramesPerSecond); }
    std::string step() const { return splash->TextStep->text(); }
    // The tests compare a signed angle: the icon turns towards -180 and is not expected to wrap to
    // a positive value.
    float spin() const { return icon->localEulerAngles().z; }

    TweenOnlyUi ui;
    qotest::FakePlatform platform;
    int uploads = 0;
    engine::GameObject* screen = nullptr;
    Splash* splash = nullptr;
    engine::Transform* icon = nullptr;
};

// The sub-step brings its own dot, so 6 and ".21" make 6.21, and an empty one leaves the bare
// index, as in 1%.
TEST_F(SplashTest, TheStepLineIsTheIndexDirectlyFollowedByTheSubStepAndAPercentSign) {
    struct Case {
        int index;
        std::string subStep, line;
    };
    const Case cases[] = {
        {6, ".21", "Initializing... ：6.21%"},
        {1, "", "Initializing... ：1%"},
        {2, ".10", "Initializing... ：2.10%"},
        {18, ".5", "Initializing... ：18.5%"},
    };
    for (const Case& c : cases) {
        splash->SetStepIndex(c.index, c.subStep);
        EXPECT_EQ(step(), c.line);
    }
    // SetStep shows its text untouched; braces are not treated as a placeholder.
    splash->SetStep("{0} as is");
    EXPECT_EQ(step(), "{0} as is");
}

TEST_F(SplashTest, TheColdStartTimeIsTakenAtStartAndReadOnce) {
    Splash::OpenVisible();
    RunFrames(1);
    EXPECT_EQ(splash->CostColdStarUpTime(), "2.5");
    // The first read empties the stored value, so a second one gets an empty string until the
    // setter fills it again.
    EXPECT_EQ(splash->CostColdStarUpTime(), "");
    splash->SetCostColdStarUpTime("3");
    EXPECT_EQ(splash->CostColdStarUpTime(), "3");
    EXPECT_EQ(splash->CostColdStarUpTime(), "");
}

TEST_F(SplashTest, OpeningShowsTheScreenAndTheWatchdogUploadsOnceAfter300Seconds) {
    Splash::OpenVisible();
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_TRUE(splash->splashDebugEnable());
    // 300 s are 18000 frames. This stops at 17990, and the next 20 frames reach 18010; the margin
    // of ten on either side keeps rounding in the summed frame times from deciding the result.
    RunFrames(300 * kFramesPerSecond - 10);
    EXPECT_EQ(uploads, 0);
    RunFrames(20);
    EXPECT_EQ(uploads, 1);
    EXPECT_FALSE(splash->splashDebugEnable());
    EXPECT_EQ(splash->splashDebugShowTimes(), 0);
    EXPECT_TRUE(screen->activeSelf());  // the screen stays
    // The watchdog disarmed itself when it fired, so another full period brings no second upload.
    RunSeconds(301);
    EXPECT_EQ(uploads, 1);
    // Arming by hand takes its own number of seconds: with 1 s set, two seconds are enough for one
    // more upload.
    splash->SetDebugEnable(true, 1);
    RunSeconds(2);
    EXPECT_EQ(uploads, 2);
}

TEST_F(SplashTest, TheWatchdogCountsScaledTime) {
    Splash::OpenVisible();
    // At scale 0 the 400 seconds of frames add nothing to the count. At scale 2 the 151 seconds
    // below count as 302, which passes 300.
    engine::Time::SetTimeScale(0);
    RunSeconds(400);
    EXPECT_EQ(uploads, 0);
    engine::Time::SetTimeScale(2);
    RunSeconds(151);
    EXPECT_EQ(uploads, 1);
}

TEST_F(SplashTest, ClosingDisarmsAndReopeningStartsThe300SecondsAgain) {
    Splash::OpenVisible();
    RunSeconds(200);
    Splash::CloseVisible();
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FALSE(splash->splashDebugEnable());
    EXPECT_EQ(splash->splashDebugShowTimes(), Splash::kWatchdogSeconds);
    // Time spent closed does not count, and the 200 s from before are dropped. Had they been kept,
    // the 200 s after reopening would make 400 and upload too early; counted afresh, the upload
    // comes only within the further 101 s, at 300 of 301.
    RunSeconds(400);
    Splash::OpenVisible();
    RunSeconds(200);
    EXPECT_EQ(uploads, 0);
    RunSeconds(101);
    EXPECT_EQ(uploads, 1);
}

TEST_F(SplashTest, OpenAndCloseWithoutAnInstanceDoNothing) {
    Splash::SetInstance(nullptr);
    Splash::OpenVisible();
    Splash::CloseVisible();
    // The screen is still in the inactive state SetUp left it in, which shows that OpenVisible did
    // not reach it.
    EXPECT_FALSE(screen->activeSelf());
}

TEST_F(SplashTest, TheIconTurnsOnUnscaledTimeOutCubicOverTheWholeTimeline) {
    Splash::OpenVisible();
    ASSERT_TRUE(splash->RollSequence);
    EXPECT_EQ(ui.calls, 1);
    EXPECT_EQ(ui.asked, (engine::Vector3{0, 0, -180}));
    EXPECT_FLOAT_EQ(ui.askedDuration, 1.5f);
    // Stopping scaled time leaves the icon turning, so the progress screen keeps moving while the
    // game's own time is frozen.
    engine::Time::SetTimeScale(0);
    // 0.5 s of the 2 s timeline eases to 1.15625 s, that much of the 1.5 s turn.
    const float atHalfSecond = -180 * (1.15625f / 1.5f);
    RunFrames(30);
    EXPECT_NEAR(spin(), atHalfSecond, 1e-3);
    // 120 frames are exactly the 2 s timeline, so a loop that starts over lands on the same angle.
    RunFrames(120);  // one whole loop later, restarted
    EXPECT_NEAR(spin(), atHalfSecond, 1e-3);
}

TEST_F(SplashTest, DisablingPausesTheIconAndEnablingResumesItWhereItWas) {
    Splash::OpenVisible();
    RunFrames(30);
    const float held = spin();
    splash->SetEnabled(false);
    EXPECT_FALSE(splash->RollSequence->IsPlaying());
    // Three quarters of a second pass while the component is disabled, and the angle must not
    // move.
    RunFrames(45);
    EXPECT_FLOAT_EQ(spin(), held);
    // Closing and reopening toggles the object, not the component's own enabled flag, so the icon
    // has to stay paused.
    Splash::CloseVisible();
    Splash::OpenVisible();
    EXPECT_FALSE(splash->RollSequence->IsPlaying());  // the component itself is still disabled
    splash->SetEnabled(true);
    EXPECT_TRUE(splash->RollSequence->IsPlaying());
    // Another 0.5 s brings the timeline to 1 s: 1 - 0.5^3 = 0.875, times 2 s is 1.75 s, more than
    // the 1.5 s turn, so the icon rests at -180.
    RunFrames(30);
    // 1 s into the timeline eases past the turn; started over, it would be at 0.5 s, mid-turn.
    EXPECT_FLOAT_EQ(spin(), -180);
    EXPECT_EQ(ui.calls, 1);         // built once
}

TEST_F(SplashTest, DestroyingTheScreenKillsTheIconWithoutCompletingIt) {
    Splash::OpenVisible();
    RunFrames(30);
    // This shared pointer keeps the sequence alive after the component is gone, so its state can
    // still be asked for.
    const std::shared_ptr<engine::Tween> sequence = splash->RollSequence;
    bool completed = false;
    sequence->OnComplete([&] { completed = true; });
    const float held = spin();
    // Only the component is destroyed. The icon's object remains, so its angle can still be read
    // and must stay where the kill left it.
    engine::Object::DestroyImmediate(splash);
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_FALSE(completed);
    RunFrames(30);
    EXPECT_FLOAT_EQ(spin(), held);
    EXPECT_EQ(Splash::Instance(), nullptr);
}

}  // namespace
}  // namespace Qolibs
