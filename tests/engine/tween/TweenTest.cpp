// Tweens driven by fixed-step frames of 1/60 s: positions at known times, the play state, loops,
// sequences and the two clocks.
#include <memory>

#include <gtest/gtest.h>

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace engine::testing {
namespace {

constexpr float kTolerance = 1e-3f;

class TweenTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        target = &GameObject::Create("icon")->transform();
    }
    float z() const { return target->localEulerAngles().z; }

    // The splash icon's timeline: a turn to -180 about z in 1.5 s, then 0.5 s of rest, eased
    // out-cubic as a whole, restarting without end on unscaled time.
    std::shared_ptr<Sequence> Spinner() {
        auto sequence = Sequence::Create();
        sequence->Append(TransformTweens::LocalRotate(target, {0, 0, -180}, 1.5f)).AppendInterval(0.5f);
        sequence->SetEase(Ease::OutCubic).SetLoops(-1).SetUpdate(true);
        return sequence;
    }

    Transform* target = nullptr;
};

TEST_F(TweenTest, LinearRotationIsProportionalToTimeAndEndsExactly) {
    int completions = 0;
    auto tween = TransformTweens::LocalRotate(target, {0, 0, 90}, 1.0f);
    tween->OnComplete([&] { ++completions; });
    RunFrames(30);
    EXPECT_NEAR(z(), 45, kTolerance);
    EXPECT_TRUE(tween->IsPlaying());
    RunFrames(40);
    EXPECT_FLOAT_EQ(z(), 90);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, EachAxisTurnsTheShortestWay) {
    struct Case {
        float from, to, end;
    };
    const Case cases[] = {
        {170, -170, 190},  // across 180 rather than back through 0
        {10, 350, -10},
        {0, 270, -90},
        {0, -180, -180},  // half a turn keeps the asked direction
        {0, 180, 180},
    };
    for (const Case& c : cases) {
        target->SetLocalEulerAngles({c.from, 0, c.from});
        TransformTweens::LocalRotate(target, {c.to, 0, c.to}, 0.5f);
        RunFrames(31);
        EXPECT_FLOAT_EQ(target->localEulerAngles().x, c.end) << c.from << " to " << c.to;
        EXPECT_FLOAT_EQ(z(), c.end) << c.from << " to " << c.to;
    }
}

TEST_F(TweenTest, PauseHoldsThePositionAndPlayGoesOnFromThere) {
    auto tween = TransformTweens::LocalRotate(target, {0, 0, 60}, 1.0f);
    RunFrames(15);
    tween->Pause();
    EXPECT_FALSE(tween->IsPlaying());
    RunFrames(60);
    EXPECT_NEAR(z(), 15, kTolerance);
    tween->Play();
    RunFrames(15);
    EXPECT_NEAR(z(), 30, kTolerance);
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCompleting) {
    bool completed = false;
    auto tween = TransformTweens::LocalRotate(target, {0, 0, 60}, 1.0f);
    tween->OnComplete([&] { completed = true; });
    RunFrames(30);
    tween->Kill();
    tween->Play();
    RunFrames(60);
    EXPECT_NEAR(z(), 30, kTolerance);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, CountedLoopsRestartAndCompleteOnceAfterTheLast) {
    int completions = 0;
    auto tween = TransformTweens::LocalRotate(target, {0, 0, 60}, 1.0f);
    tween->SetLoops(2).OnComplete([&] { ++completions; });
    RunFrames(90);
    EXPECT_NEAR(z(), 30, kTolerance);  // half-way through the second loop, from the start again
    EXPECT_EQ(tween->CompletedLoops(), 1);
    RunFrames(40);
    EXPECT_FLOAT_EQ(z(), 60);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ScaledTweensStopWithTheTimeScaleUnscaledOnesDoNot) {
    GameObject* other = GameObject::Create("other");
    TransformTweens::LocalRotate(target, {0, 0, 60}, 1.0f);
    TransformTweens::LocalRotate(&other->transform(), {0, 0, 60}, 1.0f)->SetUpdate(true);
    Time::SetTimeScale(0);
    RunFrames(30);
    EXPECT_FLOAT_EQ(z(), 0);
    EXPECT_NEAR(other->transform().localEulerAngles().z, 30, kTolerance);
}

TEST_F(TweenTest, ASequenceIsEasedAsOneTimelineAndRestartsWithoutEnd) {
    auto sequence = Spinner();
    EXPECT_FLOAT_EQ(sequence->duration(), 2.0f);
    Time::SetTimeScale(0);
    // 0.5 s of 2 s: out-cubic gives 1 - 0.75^3 = 0.578125 of the timeline, 1.15625 s, which is
    // 1.15625 / 1.5 of the turn.
    const float atHalfSecond = -180 * (1.15625f / 1.5f);
    RunFrames(30);
    EXPECT_NEAR(z(), atHalfSecond, kTolerance);
    // 1.5 s of 2 s eases to 1.96875 s: inside the rest, so the turn is done.
    RunFrames(60);
    EXPECT_FLOAT_EQ(z(), -180);
    RunFrames(60);
    EXPECT_NEAR(z(), atHalfSecond, kTolerance);
    EXPECT_EQ(sequence->CompletedLoops(), 1);
    EXPECT_TRUE(sequence->IsPlaying());
    EXPECT_EQ(TweenManager::ActiveCount(), 1);  // the turn belongs to the sequence
}

TEST_F(TweenTest, APausedSequenceResumesWhereItWas) {
    auto sequence = Spinner();
    RunFrames(30);
    sequence->Pause();
    const float held = z();
    RunFrames(100);
    EXPECT_FLOAT_EQ(z(), held);
    sequence->Play();
    RunFrames(60);
    EXPECT_FLOAT_EQ(z(), -180);
}

TEST_F(TweenTest, LosingTheTargetOrTheSceneKillsTweens) {
    GameObject* other = GameObject::Create("other");
    auto orphan = TransformTweens::LocalRotate(&other->transform(), {0, 0, 60}, 1.0f);
    auto spinner = Spinner();
    Object::Destroy(other);
    RunFrames(2);
    EXPECT_FALSE(orphan->IsActive());
    EXPECT_TRUE(spinner->IsActive());
    Scene::DestroyAll();
    EXPECT_FALSE(spinner->IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, ACompletionCallbackMayStartTheNextTween) {
    std::shared_ptr<RotationTweener> next;
    TransformTweens::LocalRotate(target, {0, 0, 30}, 0.5f)->OnComplete([&] {
        next = TransformTweens::LocalRotate(target, {0, 0, 60}, 0.5f);
    });
    RunFrames(31);
    ASSERT_TRUE(next);
    RunFrames(31);
    EXPECT_FLOAT_EQ(z(), 60);
}

}  // namespace
}  // namespace engine::testing
