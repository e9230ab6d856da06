// A tween's play: positions at known times, the play state, loops of each kind, delays, the two
// clocks, the callbacks and their order, and the controls.
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/runtime/AnimationCurve.h"
#include "engine/runtime/Time.h"
#include "engine/support/Journal.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/Recorder.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace engine::testing {
namespace {

using Entries = std::vector<std::string>;

// Plays one or two tweens for a counted number of frames and compares the value with the position
// worked out by hand for that time. As frames last 1/60 s, a tween from 0 to 60 over 1 s moves one
// unit a frame, and 30 frames are half a second. Tests that wait for an end run more frames than
// the length needs, which absorbs rounding in the summed time and shows that nothing happens twice
// afterwards. Order is read from the journal that Track fills, in which a run of updates of one
// tween appears as a single entry.
class TweenTest : public TweenFixture {};

TEST_F(TweenTest, ALinearTweenIsProportionalToTimeAndEndsExactlyOnce) {
    auto tween = FloatTo(90, 1.0f);
    Track(*tween, "t");
    RunFrames(30);
    EXPECT_NEAR(value, 45, kTolerance);
    EXPECT_TRUE(tween->IsPlaying());
    RunFrames(40);
    EXPECT_FLOAT_EQ(value, 90);
    EXPECT_EQ(Count("t.complete"), 1);
    EXPECT_FALSE(tween->IsActive());  // killed once complete, by default
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, TweensAdvanceBetweenUpdateAndLateUpdate) {
    Recorder::Make("A");
    FloatTo(10, 1.0f)->OnUpdate([] { Journal::Add("tween"); });
    RunFrames(1);
    Entries frame = Journal::Take();
    // Keeps the tween's entry and those with "Update" in their name, which covers LateUpdate too,
    // and drops whatever else the recorder noted in its first frame.
    std::erase_if(
        frame, [](const std::string& entry) { return entry.find("Update") == std::string::npos && entry != "tween"; });
    EXPECT_EQ(frame, (Entries{"A.Update", "tween", "A.LateUpdate"}));
}

TEST_F(TweenTest, CallbacksRunInOrderStartUpdateStepCompleteKill) {
    auto tween = FloatTo(10, 0.5f);
    tween->SetLoops(2);
    Track(*tween, "t");
    RunFrames(70);
    // Each loop shows a single update because Track merges a run of them, and the step between the
    // loops starts a new run. The update that writes a loop's end comes before the step that
    // reports it.
    EXPECT_EQ(journal, (Entries{"t.start", "t.update", "t.step", "t.update", "t.step", "t.complete", "t.kill"}));
}

TEST_F(TweenTest, EachLoopKindPlaysItsLoopsAndEndsWhereItShould) {
    struct Case {
        LoopType type;
        int loops;
        float inSecondLoop;  // 0.1 s into the second loop
        float end;
    };
    // 36 frames are 0.6 s, so the second loop is one fifth through. Restart stands at 2, yoyo
    // comes back from 10 to 8, and incremental adds 2 to the 10 of the first loop. Yoyo ends at 10
    // after an odd number of loops and at 0 after an even one, while incremental ends at 3 x 10 =
    // 30.
    const Case cases[] = {
        {LoopType::Restart, 3, 2, 10},
        {LoopType::Yoyo, 3, 8, 10},
        {LoopType::Yoyo, 2, 8, 0},
        {LoopType::Incremental, 3, 12, 30},
    };
    for (const Case& c : cases) {
        value = 0;
        journal.clear();
        auto tween = FloatTo(10, 0.5f);
        tween->SetLoops(c.loops, c.type);
        Track(*tween, "t");
        RunFrames(36);
        EXPECT_NEAR(value, c.inSecondLoop, kTolerance) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(tween->CompletedLoops(), 1);
        // Elapsed() counts finished loops in, 0.5 + 0.1 s, and Elapsed(false) gives the time
        // within the current loop.
        EXPECT_NEAR(tween->Elapsed(), 0.6f, kTolerance);
        EXPECT_NEAR(tween->Elapsed(false), 0.1f, kTolerance);
        RunFrames(100);
        EXPECT_FLOAT_EQ(value, c.end) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(Count("t.step"), c.loops);
        EXPECT_EQ(Count("t.complete"), 1);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteUntilToldAndThenEndTheCurrentLoop) {
    auto tween = FloatTo(10, 0.5f);
    tween->SetLoops(-1, LoopType::Incremental);
    Track(*tween, "t");
    RunFrames(95);  // 1.58 s: three loops behind, in the fourth
    EXPECT_EQ(Count("t.step"), 3);
    EXPECT_EQ(Count("t.complete"), 0);
    EXPECT_TRUE(tween->IsPlaying());
    tween->Complete();
    // An endless tween has no last loop to jump to, so completing ends the one it is in. That is
    // the fourth, and four steps of 10 make 40.
    EXPECT_FLOAT_EQ(value, 40);
    // A second call on the finished tween does nothing, as the single completion shows.
    tween->Complete();
    EXPECT_EQ(Count("t.complete"), 1);
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenTest, ADelayWaitsBeforeTheStartAndTheStartValueIsReadWhenItEnds) {
    auto tween = FloatTo(10, 0.5f);
    tween->SetDelay(0.5f);
    Track(*tween, "t");
    RunFrames(20);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(lastWriter.empty());
    // Changed while the delay still runs. The tween must set off from this 4 and not from the 0 of
    // when it was made, so half way it stands at 4 + 6/2 = 7.
    value = 4;
    RunFrames(25);  // 0.75 s: 0.25 s past the delay
    EXPECT_EQ(journal.front(), "t.start");
    EXPECT_NEAR(value, 7, 0.05f);
    EXPECT_NEAR(tween->Elapsed(), 0.25f, 0.02f);
    // A restart goes back to the start and waits out the delay again.
    tween->Restart();
    // The start value is written by the restart itself, before another frame runs. It is the 4
    // read at the first start.
    EXPECT_FLOAT_EQ(value, 4);
    RunFrames(20);
    EXPECT_FLOAT_EQ(value, 4);
    RunFrames(50);
    EXPECT_FLOAT_EQ(value, 10);
    // The start callback runs again after a restart, once the delay is over.
    EXPECT_EQ(Count("t.start"), 2);
    EXPECT_EQ(Count("t.complete"), 1);
}

TEST_F(TweenTest, ScaledTweensStopWithTheTimeScaleUnscaledOnesDoNot) {
    float unscaled = 0;
    auto scaled = FloatTo(60, 1.0f);
    Tweens::To([&] { return unscaled; }, [&](const float& v) { unscaled = v; }, 60, 1.0f)->SetUpdate(true);
    // Writes the same value as the scaled tween. That does no harm, since the value is checked
    // only while the time scale holds both still.
    auto delayed = FloatTo(60, 1.0f);
    delayed->SetDelay(0.25f);
    Time::SetTimeScale(0);
    RunFrames(30);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_NEAR(unscaled, 30, kTolerance);
    EXPECT_TRUE(scaled->IsPlaying());
    Time::SetTimeScale(2);
    // The unscaled tween gets 15 real frames, 0.25 s, and goes from 30 to 45. The delay is counted
    // in scaled time as well: 0.5 s less the 0.25 s of delay leaves 0.25 s.
    RunFrames(15);  // 0.5 s of scaled time: the delay and a quarter of the tween
    EXPECT_NEAR(unscaled, 45, kTolerance);
    EXPECT_NEAR(delayed->Elapsed(), 0.25f, kTolerance);
}

TEST_F(TweenTest, PauseHoldsThePositionAndPlayGoesOnFromThere) {
    auto tween = FloatTo(60, 1.0f);
    RunFrames(15);
    tween->Pause();
    EXPECT_FALSE(tween->IsPlaying());
    RunFrames(60);
    // The 60 frames spent paused are not made up later: 15 frames of play before and 15 after give
    // 30.
    EXPECT_NEAR(value, 15, kTolerance);
    tween->Play();
    RunFrames(15);
    EXPECT_NEAR(value, 30, kTolerance);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesFirstWhenAsked) {
    auto stopped = FloatTo(60, 1.0f, "stopped");
    Track(*stopped, "stopped");
    float other = 0;
    auto completed = Tweens::To([&] { return other; }, [&](const float& v) { other = v; }, 60, 1.0f);
    Track(*completed, "completed");
    RunFrames(30);
    stopped->Kill();
    completed->Kill(true);
    // A killed tween cannot be revived. If either call worked, the value would leave 30 in the
    // frames that follow.
    stopped->Play();
    stopped->Restart();
    RunFrames(60);
    EXPECT_NEAR(value, 30, kTolerance);
    EXPECT_FLOAT_EQ(other, 60);
    EXPECT_EQ(Count("stopped.complete"), 0);
    EXPECT_EQ(Count("stopped.kill"), 1);
    EXPECT_EQ(Count("completed.complete"), 1);
    EXPECT_EQ(Count("completed.kill"), 1);
    EXPECT_FALSE(stopped->IsPlaying());
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenStaysAndCanRestart) {
    auto tween = FloatTo(10, 0.5f);
    tween->SetAutoKill(false);
    Track(*tween, "t");
    RunFrames(40);
    // Complete but still active: the manager keeps the tween, which is what allows the restart
    // below to play it again and complete a second time.
    EXPECT_TRUE(tween->IsActive());
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_EQ(Count("t.kill"), 0);
    tween->Restart();
    EXPECT_FLOAT_EQ(value, 0);
    RunFrames(40);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(Count("t.complete"), 2);
}

TEST_F(TweenTest, ACurveEaseShapesTheProgressAndUnsetKeepsTheDefault) {
    auto curved = FloatTo(100, 1.0f);
    curved->SetEase(AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}));
    float plain = 0;
    Tweens::To([&] { return plain; }, [&](const float& v) { plain = v; }, 100, 1.0f)->SetEase(Ease::Unset);
    RunFrames(15);
    // At 0.25 s the curve gives 3 x 0.0625 - 2 x 0.015625 = 0.15625, times 100. The tween with the
    // unset ease stays linear and shows 25.
    EXPECT_NEAR(value, 15.625f, 0.01f);  // the flat-ended curve is 3t^2 - 2t^3
    EXPECT_NEAR(plain, 25, 0.01f);
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    LogRecorder log;
    auto tween = FloatTo(10, 0.5f);
    Track(*tween, "t");
    tween->OnUpdate([] { throw std::runtime_error("broken update"); });
    RunFrames(40);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(Count("t.complete"), 1);
    // The callback throws on every update, and 0.5 s takes at least 30 of them. The count shows
    // that one exception does not stop the later calls.
    EXPECT_GE(log.Count(LogType::Exception), 30u);
}

}  // namespace
}  // namespace engine::testing
