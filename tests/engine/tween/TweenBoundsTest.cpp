// Times and counts no tween can play as given: lengths that are no number, infinite or too small,
// loop ends far beyond what a frame holds, counts past an int, and the same in sequences and
// path tweens. Each must end the frame, with a bounded number of callbacks.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace engine::testing {
namespace {

using Entries = std::vector<std::string>;

// Drives single tweens, sequences and path tweens through tables of extreme times, then compares
// the animated value, the loop counts and the callback journal with hand-computed results.
// RunFrames supplies ordinary frames, while TweenManager::Tick is called directly where one
// advance has to be huge, negative or no number. The cases of a table share the fixture's value,
// journal and target, so an iteration resets what its checks depend on. A tween that would outlive
// its case is killed at the end of the iteration, because it would go on writing the shared value
// during the next one.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

class TweenBoundsTest : public TweenFixture {};

TEST_F(TweenBoundsTest, ALengthThatIsNoNumberInfiniteOrBelowAMicrosecondCompletesOnTheFirstUpdate) {
    const float lengths[] = {0, -1, 1e-20f, 5e-7f, kNaN, kInfinity, -kInfinity};
    // The loop count must make no difference here: three loops or endless ones of a length that
    // counts as zero still give a single step and a single completion, so an endless tween cannot
    // spin within the frame.
    for (const int loops : {1, 3, -1}) {
        for (const float length : lengths) {
            // Back to 0, because the previous case left 10, the very end value checked below, and
            // a tween that wrote nothing would pass.
            value = 0;
            journal.clear();
            auto tween = FloatTo(10, length);
            tween->SetLoops(loops);
            Track(*tween, "t");
            RunFrames(1);
            const std::string which = "length " + std::to_string(length) + ", loops " + std::to_string(loops);
            EXPECT_EQ(journal, (Entries{"t.start", "t.update", "t.step", "t.complete", "t.kill"})) << which;
            EXPECT_FLOAT_EQ(value, 10) << which;
            EXPECT_FLOAT_EQ(tween->Elapsed(), 0) << which;
            // With a length of zero there is no ratio of elapsed time to length to take, so a
            // finished tween has to report 1 rather than 0/0.
            EXPECT_FLOAT_EQ(tween->ElapsedPercentage(), 1) << which;
        }
    }
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenBoundsTest, ADelayThatIsNoNumberOrInfiniteIsNone) {
    for (const float delay : {kNaN, kInfinity, -5.0f, 1e-20f}) {
        value = 0;
        auto tween = FloatTo(10, 1.0f);
        tween->SetDelay(delay);
        EXPECT_FLOAT_EQ(tween->delay(), 0) << delay;
        // 30 frames are 0.5 s, half of the 1 s tween, so the value is 5 only if none of that time
        // went into a delay.
        RunFrames(30);
        EXPECT_NEAR(value, 5, kTolerance) << delay;
        tween->Kill();
    }
}

TEST_F(TweenBoundsTest, OneAdvanceCountsEveryLoopItEndsButRunsABoundedNumberOfStepCallbacks) {
    struct Case {
        int loops;
        float advance;
        // A value of -1 means the exact count is not checked, as for the endless frame.
        int completedLoops;
        int stepCallbacks;
        bool complete;
    };
    // Loops of 1/1024 s, a length floats and doubles hold exactly.
    constexpr float kLoop = 1.0f / 1024;
    // One second holds 1024 loops of 1/1024 s, and 1e4 s hold 10,240,000. A finite tween stops
    // counting at its own total, so 1,000,000 loops are all behind it after 1e4 s and it
    // completes, although its step callbacks stop at the bound.
    const Case cases[] = {
        {5, 1, 5, 5, true},                                       // few loops: each has its callback
        {1'000'000, 1, 1024, Tween::kMaxStepCallbacks, false},    // more loop ends than the bound
        {1'000'000, 1e4f, 1'000'000, Tween::kMaxStepCallbacks, true},  // the last among them
        {-1, 1e4f, 10'240'000, Tween::kMaxStepCallbacks, false},  // endless
        {-1, kInfinity, -1, Tween::kMaxStepCallbacks, false},     // endless, an endless frame
    };
    for (const Case& c : cases) {
        journal.clear();
        auto tween = FloatTo(10, kLoop);
        tween->SetLoops(c.loops);
        Track(*tween, "t");
        TweenManager::Tick(c.advance, c.advance);
        const std::string which = "loops " + std::to_string(c.loops) + ", advance " + std::to_string(c.advance);
        EXPECT_EQ(Count("t.step"), c.stepCallbacks) << which;
        if (c.completedLoops >= 0) {
            EXPECT_EQ(tween->CompletedLoops(), c.completedLoops) << which;
        }
        // Checked in the endless frame too: a loop count converted carelessly to int could come
        // out negative.
        EXPECT_GE(tween->CompletedLoops(), 0) << which;
        EXPECT_EQ(tween->IsComplete(), c.complete) << which;
        EXPECT_EQ(Count("t.complete"), c.complete ? 1 : 0) << which;
        tween->Kill();
    }
}

TEST_F(TweenBoundsTest, AnEndlessYoyoCountedPastAnIntKeepsItsDirection) {
    auto tween = FloatTo(10, 1.0f);
    // An int ends at 2,147,483,647, below the 3e9 loops played here. Yoyo takes its direction from
    // whether the loop number is odd or even, so a count that was merely clamped to the largest
    // int, an odd number, would turn the tween round.
    tween->SetLoops(-1, LoopType::Yoyo);
    // 3e9 whole loops, an even number: the next quarter goes forward, and the one after the
    // following loop's end backward.
    TweenManager::Tick(3e9f, 3e9f);
    TweenManager::Tick(0.25f, 0.25f);
    EXPECT_NEAR(value, 2.5f, kTolerance);
    EXPECT_GE(tween->CompletedLoops(), 0);
    // From 0.25 s into an even loop, one more second leads 0.25 s into the odd loop after it,
    // which runs from 10 down: 10 - 2.5 = 7.5.
    TweenManager::Tick(1.0f, 1.0f);
    EXPECT_NEAR(value, 7.5f, kTolerance);
    EXPECT_TRUE(tween->IsPlaying());
}

TEST_F(TweenBoundsTest, AStepCallbackThatRestartsTheTweenEndsTheLoopsOfThatAdvance) {
    auto tween = FloatTo(10, 0.25f);
    tween->SetLoops(10);
    int steps = 0;
    tween->OnStepComplete([&] {
        // The 2 s advance spans eight loops of 0.25 s. The restart in the second step must drop
        // the other six as well as the two already counted, or the tween would stand somewhere
        // other than its start.
        if (++steps == 2) tween->Restart();
    });
    TweenManager::Tick(2.0f, 2.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(tween->CompletedLoops(), 0);
    EXPECT_FALSE(tween->IsComplete());
    EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(TweenBoundsTest, AFrameTimeThatIsNoNumberInfiniteOrNegativeLeavesAPlayingTweenWithinItsLoop) {
    struct Case {
        float frame;
        float value;
        bool complete;
    };
    // Half way through, at 5; a time back past the start shows the start, not beyond it.
    const Case cases[] = {{kNaN, 5, false},     {kInfinity, 10, true}, {-kInfinity, 0, false},
                          {-1.0f, 0, false},    {-0.25f, 2.5f, false}, {0.25f, 7.5f, false}};
    for (const Case& c : cases) {
        value = 0;
        auto tween = FloatTo(10, 1.0f);
        TweenManager::Tick(0.5f, 0.5f);
        TweenManager::Tick(c.frame, c.frame);
        EXPECT_NEAR(value, c.value, kTolerance) << c.frame;
        EXPECT_EQ(tween->IsComplete(), c.complete) << c.frame;
        tween->Kill();
    }
}

TEST_F(TweenBoundsTest, ASequenceOfTimesThatAreNoNumberOrInfiniteHasABoundedLengthAndEnds) {
    for (const float bad : {kNaN, kInfinity, -kInfinity, -1.0f, 1e-20f}) {
        auto sequence = Sequence::Create();
        // The good tween alone gives the sequence its length. The bad interval, insert position
        // and tween lengths each add nothing, which leaves 0.5 s.
        sequence->Append(FloatTo(10, 0.5f)).AppendInterval(bad).Insert(bad, FloatTo(10, bad));
        sequence->Append(FloatTo(20, bad));
        EXPECT_FLOAT_EQ(sequence->duration(), 0.5f) << bad;
        sequence->SetLoops(-1);
        RunFrames(45);
        // 45 frames are 0.75 s: one whole loop of 0.5 s and 0.25 s of the next. Elapsed(false)
        // leaves the finished loop out.
        EXPECT_NEAR(sequence->Elapsed(false), 0.25f, kTolerance) << bad;
        sequence->Kill();

        // Nothing in this sequence takes time, so endless loops of zero length must complete in
        // one frame instead of looping for good.
        auto empty = Sequence::Create();
        empty->AppendInterval(bad).Append(FloatTo(10, bad)).SetLoops(-1);
        RunFrames(1);
        EXPECT_TRUE(empty->IsComplete()) << bad;
    }
}

TEST_F(TweenBoundsTest, APathTweenOfNoPlayableLengthOrSpeedEndsAtItsLastPoint) {
    struct Case {
        float duration;
        bool speedBased;
    };
    // In a speed-based case the first number is units per second, not seconds. A speed of 0 or -3
    // would never arrive, so it has to end at once like an unusable length.
    const Case cases[] = {{kNaN, false}, {kInfinity, false}, {1e-20f, false}, {0, true},
                          {kNaN, true},  {kInfinity, true},  {-3, true}};
    for (const Case& c : cases) {
        // Each case ends at (10, 10, 0). Without the way back to the origin, the check of y would
        // hold from the second case on even if the path never moved.
        target->SetPosition({});
        auto path = TransformTweens::Path(target, {{10, 0, 0}, {10, 10, 0}}, c.duration);
        path->SetSpeedBased(c.speedBased).SetLoops(-1);
        RunFrames(1);
        EXPECT_TRUE(path->IsComplete()) << c.duration << (c.speedBased ? " per second" : " s");
        EXPECT_NEAR(target->position().y, 10, kTolerance) << c.duration;
    }
}

}  // namespace
}  // namespace engine::testing
