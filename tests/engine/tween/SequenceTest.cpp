// Sequences: where appended, joined and inserted tweens play, pauses and callbacks on the
// timeline, the timeline's own ease and loops, and the tweens it owns.
#include <memory>

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace engine::testing {
namespace {

class SequenceTest : public TweenFixture {
protected:
    float z() const { return target->localEulerAngles().z; }

    // The splash icon's timeline: a turn to -180 about z in 1.5 s, then 0.5 s of rest, eased
    // out-cubic as a whole, restarting without end on unscaled time.
    std::shared_ptr<Sequence> Spinner() {
        auto sequence = Sequence::Create();
        sequence->Append(TransformTweens::LocalRotate(target, {0, 0, -180}, 1.5f)).AppendInterval(0.5f);
        sequence->SetEase(Ease::OutCubic).SetLoops(-1).SetUpdate(true);
        return sequence;
    }
};

TEST_F(SequenceTest, TweensPlayAtTheirPlacesAndCallbacksWhenTheTimelinePassesThem) {
    int calls = 0;
    int completions = 0;
    auto sequence = Sequence::Create();
    auto first = TransformTweens::LocalMoveX(target, 10, 0.5f);
    sequence->Append(first)
        .Join(TransformTweens::LocalMoveY(target, 10, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([&] { ++calls; })
        .Insert(0.25f, TransformTweens::LocalMoveZ(target, 10, 0.5f));
    sequence->SetLoops(2).OnComplete([&] { ++completions; });
    EXPECT_FLOAT_EQ(sequence->duration(), 1.0f);
    EXPECT_EQ(TweenManager::ActiveCount(), 1);  // the parts belong to the sequence
    RunFrames(15);
    EXPECT_NEAR(target->localPosition().x, 5, kTolerance);
    EXPECT_NEAR(target->localPosition().y, 5, kTolerance);
    EXPECT_FLOAT_EQ(target->localPosition().z, 0);
    RunFrames(15);
    EXPECT_NEAR(target->localPosition().z, 5, kTolerance);
    EXPECT_EQ(calls, 0);
    RunFrames(31);
    EXPECT_EQ(calls, 1);
    RunFrames(14);  // restarted: every part from its start again
    EXPECT_NEAR(target->localPosition().x, 5, kTolerance);
    EXPECT_NEAR(target->localPosition().z, 0, kTolerance);
    RunFrames(60);
    EXPECT_EQ(target->localPosition(), (Vector3{10, 10, 10}));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_FALSE(first->IsActive());
}

TEST_F(SequenceTest, AYoyoLoopPlaysTheTimelineBackPartByPart) {
    auto sequence = Sequence::Create();
    sequence->Append(TransformTweens::LocalMoveX(target, 10, 0.5f))
        .Append(TransformTweens::LocalMoveY(target, 10, 0.5f));
    sequence->SetLoops(2, LoopType::Yoyo);
    RunFrames(75);  // a quarter of the way back: the timeline at 0.75 s
    EXPECT_FLOAT_EQ(target->localPosition().x, 10);
    EXPECT_NEAR(target->localPosition().y, 5, kTolerance);
    RunFrames(15);  // into the first part again
    EXPECT_NEAR(target->localPosition().x, 10, kTolerance);
    EXPECT_NEAR(target->localPosition().y, 0, kTolerance);
    RunFrames(40);
    EXPECT_EQ(target->localPosition(), (Vector3{0, 0, 0}));
    EXPECT_FALSE(sequence->IsActive());
}

TEST_F(SequenceTest, APartsDelayMovesItAlongTheTimeline) {
    auto sequence = Sequence::Create();
    auto part = TransformTweens::LocalMoveX(target, 10, 0.5f);
    part->SetDelay(0.5f);
    sequence->Append(part);
    EXPECT_FLOAT_EQ(sequence->duration(), 1.0f);
    RunFrames(45);
    EXPECT_NEAR(target->localPosition().x, 5, kTolerance);
}

TEST_F(SequenceTest, KillingASequenceKillsItsPartsAndCompletingItCompletesThem) {
    auto killed = Sequence::Create();
    auto part = TransformTweens::LocalMoveX(target, 10, 1.0f);
    killed->Append(part);
    RunFrames(10);
    killed->Kill();
    EXPECT_FALSE(part->IsActive());

    GameObject* other = GameObject::Create("other");
    auto completed = Sequence::Create();
    completed->Append(TransformTweens::LocalMoveX(&other->transform(), 10, 1.0f))
        .Append(TransformTweens::LocalMoveY(&other->transform(), 10, 1.0f));
    RunFrames(10);
    completed->Complete();
    EXPECT_EQ(other->transform().localPosition(), (Vector3{10, 10, 0}));
    EXPECT_FALSE(completed->IsActive());
}

TEST_F(SequenceTest, ASequenceIsEasedAsOneTimelineAndRestartsWithoutEnd) {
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
    EXPECT_EQ(TweenManager::ActiveCount(), 1);
}

TEST_F(SequenceTest, APartThatGrowsAfterItWasPlacedPlaysOverItsNewLength) {
    // The outer timeline keeps the length it had when the inner one was placed; an interval
    // leaves room for the inner one to play out the part appended to it later.
    auto inner = Sequence::Create();
    inner->Append(TransformTweens::LocalMoveX(target, 10, 1));
    auto outer = Sequence::Create();
    outer->Append(inner).AppendInterval(2);
    RunFrames(30);
    EXPECT_NEAR(target->localPosition().x, 5, kTolerance);
    inner->Append(TransformTweens::LocalMoveY(target, 10, 1));
    RunFrames(60);
    EXPECT_NEAR(target->localPosition().x, 10, kTolerance);
    EXPECT_NEAR(target->localPosition().y, 5, kTolerance);
}

TEST_F(SequenceTest, WhatIsAddedWhileAPartPlaysAloneIsReachedInItsTurn) {
    // Halfway through the only part, a part is placed just ahead or a callback at the end: the
    // timeline reaches it as if it had been there from the start.
    struct Case {
        const char* name;
        void (*add)(Sequence& sequence, Transform* target, int& calls);
        float x, y;
        int calls;
    };
    const Case cases[] = {
        {"a part ahead",
         [](Sequence& sequence, Transform* target, int&) {
             sequence.Insert(0.75f, TransformTweens::LocalMoveY(target, 10, 0.25f));
         },
         10, 10, 0},
        {"a callback at the end",
         [](Sequence& sequence, Transform*, int& calls) { sequence.AppendCallback([&calls] { ++calls; }); }, 10, 0, 1},
    };
    for (const Case& c : cases) {
        target->SetLocalPosition({});
        int calls = 0;
        auto sequence = Sequence::Create();
        sequence->Append(TransformTweens::LocalMoveX(target, 10, 1));
        RunFrames(30);
        c.add(*sequence, target, calls);
        RunFrames(40);
        EXPECT_NEAR(target->localPosition().x, c.x, kTolerance) << c.name;
        EXPECT_NEAR(target->localPosition().y, c.y, kTolerance) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
    }
}

TEST_F(SequenceTest, APausedSequenceResumesWhereItWas) {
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

}  // namespace
}  // namespace engine::testing
