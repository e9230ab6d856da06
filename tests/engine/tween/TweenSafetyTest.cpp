// What callbacks and the scene may do to tweens at any moment: complete, kill and make them
// during the pass and inside callbacks, destroy their targets, and tween one property twice.
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace engine::testing {
namespace {

// Interferes with tweens while the manager is advancing them, from their own callbacks, from those
// of other tweens and by destroying scene objects, and then counts completions and kills. Two
// rules run through the tests: a tween completes and is killed at most once per run however often
// it is told to, and tweens are advanced in the order they were made. The callbacks capture locals
// of the test by reference, so those locals have to outlive the frames that run them. Several
// tests make tweens whose only trace is the fixture's value or lastWriter, leaving the manager to
// keep them going without a pointer held by the test.
class TweenSafetyTest : public TweenFixture {};

TEST_F(TweenSafetyTest, CompletingOrKillingFromInsideItsOwnCallbacksEndsItOnce) {
    enum class Slot { Start, Update, Step, Complete, Kill };
    struct Case {
        Slot slot;
        void (*act)(Tween&);
        int completions;
    };
    const auto complete = [](Tween& t) { t.Complete(); };
    const auto kill = [](Tween& t) { t.Kill(); };
    const auto killCompleting = [](Tween& t) { t.Kill(true); };
    // Killing in the step callback gives no completion, yet the value is 10, because the end of
    // the first loop was written before the step ran. Completing inside the complete callback, or
    // killing with completion inside the kill callback, must not set off a second round.
    const Case cases[] = {
        {Slot::Update, complete, 1},      {Slot::Complete, complete, 1},   {Slot::Step, kill, 0},
        {Slot::Start, killCompleting, 1}, {Slot::Kill, killCompleting, 1}, {Slot::Complete, kill, 1},
        {Slot::Start, complete, 1},
    };
    for (const Case& c : cases) {
        const int at = static_cast<int>(c.slot);
        value = 0;
        int completions = 0;
        int kills = 0;
        auto tween = FloatTo(10, 1.0f);
        // The callbacks hold a plain pointer, since a shared one stored inside the tween itself
        // would make it own itself. The local shared pointer keeps it alive for the checks after
        // the frames.
        Tween* raw = tween.get();
        const auto action = [raw, act = c.act] { act(*raw); };
        tween->SetLoops(3);
        tween->OnComplete([&, action] {
            ++completions;
            if (c.slot == Slot::Complete) action();
        });
        tween->OnKill([&, action] {
            ++kills;
            if (c.slot == Slot::Kill) action();
        });
        // Start, update and step get a callback just in the case that acts in them. Complete and
        // kill have one in every case, because they also count.
        if (c.slot == Slot::Start) tween->OnStart(action);
        if (c.slot == Slot::Update) tween->OnUpdate(action);
        if (c.slot == Slot::Step) tween->OnStepComplete(action);
        // 200 frames are about 3.3 s, longer than the three loops of 1 s, so a tween that ignored
        // its callback would also have ended by now.
        RunFrames(200);
        EXPECT_EQ(completions, c.completions) << "slot " << at;
        EXPECT_EQ(kills, 1) << "slot " << at;
        EXPECT_FALSE(tween->IsActive()) << "slot " << at;
        EXPECT_FLOAT_EQ(value, 10) << "slot " << at;
        EXPECT_EQ(TweenManager::ActiveCount(), 0) << "slot " << at;
    }
}

TEST_F(TweenSafetyTest, TheLastUpdateMayRestartTheTweenOrKillItCompleting) {
    int completions = 0;
    int restarts = 0;
    auto again = FloatTo(10, 0.5f);
    Tween* raw = again.get();
    again->OnComplete([&] { ++completions; }).OnUpdate([&, raw] {
        // The end has been reached when this runs but completion has not, so a restart here must
        // cancel it. The counter goes up only once the end is reached, which makes the second
        // arrival complete normally.
        if (raw->Elapsed() >= 0.5f && restarts++ == 0) raw->Restart();
    });
    RunFrames(31);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(again->IsPlaying());
    RunFrames(40);
    EXPECT_EQ(completions, 1);

    int killedCompletions = 0;
    auto killed = FloatTo(10, 0.5f);
    // Auto-kill is off, so the one kill comes from the callback. Its completion and the one due at
    // the end of the same update must count as one.
    killed->SetAutoKill(false).OnComplete([&] { ++killedCompletions; });
    Tween* rawKilled = killed.get();
    killed->OnUpdate([rawKilled] {
        if (rawKilled->Elapsed() >= 0.5f) rawKilled->Kill(true);
    });
    RunFrames(40);
    EXPECT_EQ(killedCompletions, 1);
    EXPECT_FALSE(killed->IsActive());
}

TEST_F(TweenSafetyTest, ACallbackMayEndOtherTweensOfTheSamePass) {
    float later = 0;
    float completedLater = 0;
    int completions = 0;
    std::shared_ptr<Tween> killed;
    std::shared_ptr<Tween> completed;
    // Made first, so it is advanced before the other two. Both pointers are filled in before the
    // first frame runs it. It goes on killing and completing them on every later frame, and those
    // repeats must change nothing.
    FloatTo(10, 1.0f)->OnUpdate([&] {
        killed->Kill();
        completed->Complete();
    });
    killed = Tweens::To([&] { return later; }, [&](const float& v) { later = v; }, 10, 1.0f);
    completed = Tweens::To([&] { return completedLater; }, [&](const float& v) { completedLater = v; }, 10, 1.0f);
    completed->OnComplete([&] { ++completions; });
    RunFrames(30);
    EXPECT_FLOAT_EQ(later, 0);  // never advanced
    EXPECT_FLOAT_EQ(completedLater, 10);
    EXPECT_EQ(completions, 1);
    // The tween still counted is the one with the callback, half way through its second.
    EXPECT_EQ(TweenManager::ActiveCount(), 1);
}

TEST_F(TweenSafetyTest, ATweenMadeDuringThePassFirstMovesInTheNextFrame) {
    long completedIn = 0;
    long startedIn = 0;
    std::shared_ptr<Tween> next;
    FloatTo(10, 0.5f)->OnComplete([&] {
        completedIn = Time::frameCount();
        next = FloatTo(20, 0.5f, "next");
        next->OnStart([&] { startedIn = Time::frameCount(); });
    });
    RunFrames(31);
    ASSERT_TRUE(next);
    // The new tween must not be advanced by the pass that made it. It would otherwise start in the
    // same frame and receive time that passed before it existed.
    EXPECT_EQ(startedIn, completedIn + 1);
    RunFrames(40);
    EXPECT_FLOAT_EQ(value, 20);
}

TEST_F(TweenSafetyTest, AWalkCompletesEveryEntryOfAListThatGrowsWhileItsEntriesComplete) {
    std::vector<std::shared_ptr<Tween>> list;
    int completions = 0;
    // A std::function, because the completion callback calls make again and a lambda held by auto
    // cannot name itself in its own initializer.
    std::function<std::shared_ptr<Tween>()> make = [&] {
        auto tween = FloatTo(1, 5.0f);
        // Each completion adds another entry, up to six in all.
        tween->OnComplete([&] {
            ++completions;
            if (list.size() < 6) list.push_back(make());
        });
        return tween;
    };
    list = {make(), make()};
    // Walks by index and reads the size anew each time: completing an entry may push another one,
    // which can move the list's storage and would invalidate an iterator. Starting from two
    // entries, the first four completions bring the list to six and the last two add nothing.
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->Complete();
    EXPECT_EQ(list.size(), 6u);
    EXPECT_EQ(completions, 6);
    for (const auto& tween : list) EXPECT_FALSE(tween->IsActive());
}

TEST_F(TweenSafetyTest, ASequenceKilledFromItsOwnCallbackStopsThereAndEndsItsTweens) {
    int completions = 0;
    int kills = 0;
    auto sequence = Sequence::Create();
    std::shared_ptr<Tween> rest = TransformTweens::LocalMoveY(target, 10, 0.5f);
    // 70 frames run past the whole 1 s of the sequence. If the kill in the middle did not stop it,
    // the second move would have brought y to 10.
    sequence->Append(TransformTweens::LocalMoveX(target, 10, 0.5f))
        .AppendCallback([&] { sequence->Kill(); })
        .Append(rest);
    sequence->OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
    RunFrames(70);
    EXPECT_FLOAT_EQ(target->localPosition().x, 10);
    EXPECT_FLOAT_EQ(target->localPosition().y, 0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
    // A tween placed in a sequence ends with it, even one whose turn never came.
    EXPECT_FALSE(rest->IsActive());
    sequence.reset();  // the callback held the sequence; the kill let go of it
}

TEST_F(TweenSafetyTest, ATweenWhoseTargetIsDestroyedIsKilledWithoutCompleting) {
    GameObject* deferred = GameObject::Create("deferred");
    GameObject* immediate = GameObject::Create("immediate");
    auto onDeferred = TransformTweens::LocalMoveX(&deferred->transform(), 10, 1.0f);
    auto onImmediate = TransformTweens::LocalRotate(&immediate->transform(), {0, 0, 90}, 1.0f);
    auto untargeted = FloatTo(10, 1.0f);
    // This tween writes the fixture's value and not the object. The target set here is what ties
    // its life to the object.
    untargeted->SetTarget(deferred);
    // All three share one name, so the counts below are sums over them. Track merges repeated
    // updates but keeps repeated kills, which is why three can be counted.
    for (Tween* tween : std::initializer_list<Tween*>{onDeferred.get(), onImmediate.get(), untargeted.get()})
        Track(*tween, "t");
    RunFrames(30);
    Object::Destroy(deferred);
    Object::DestroyImmediate(immediate);
    // Before the manager notices: completing must not reach the freed transform.
    onImmediate->Complete();
    RunFrames(2);
    EXPECT_FALSE(onDeferred->IsActive());
    EXPECT_FALSE(onImmediate->IsActive());
    EXPECT_FALSE(untargeted->IsActive());
    EXPECT_EQ(Count("t.kill"), 3);
    EXPECT_EQ(Count("t.complete"), 0);
}

TEST_F(TweenSafetyTest, OfTwoTweensOnOnePropertyTheLaterMadeWritesLast) {
    FloatTo(10, 1.0f, "first");
    FloatTo(-10, 1.0f, "second");
    for (int frame = 0; frame < 20; ++frame) {
        RunFrames(1);
        EXPECT_EQ(lastWriter, "second");
    }
    // Made during the pass by the first one's callback: from its first frame on it writes last.
    std::shared_ptr<Tween> third;
    FloatTo(5, 1.0f, "fourth")->OnUpdate([&] {
        // Made once, on the first update. It does not move in that frame, so the last writer is
        // still "fourth" there and "third" from the next frame on.
        if (!third) third = FloatTo(0, 1.0f, "third");
    });
    RunFrames(1);
    EXPECT_EQ(lastWriter, "fourth");
    for (int frame = 0; frame < 20; ++frame) {
        RunFrames(1);
        EXPECT_EQ(lastWriter, "third");
    }
}

TEST_F(TweenSafetyTest, KillingTheTweensOfATargetLeavesTheOthers) {
    GameObject* other = GameObject::Create("other");
    auto move = TransformTweens::LocalMoveX(target, 10, 1.0f);
    auto scale = TransformTweens::ScaleX(target, 3, 1.0f);
    auto elsewhere = TransformTweens::LocalMoveX(&other->transform(), 10, 1.0f);
    RunFrames(30);
    // The tweens are found by the transform they were made for, and the result is the number
    // killed. Passing true completes them first, so x and the scale jump from half way to their
    // ends.
    EXPECT_EQ(TweenManager::Kill(target, true), 2);
    EXPECT_FLOAT_EQ(target->localPosition().x, 10);
    EXPECT_FLOAT_EQ(target->localScale().x, 3);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(scale->IsActive());
    EXPECT_TRUE(elsewhere->IsActive());
    EXPECT_EQ(TweenManager::Kill(&other->transform()), 1);
    // Killed without completing, the tween leaves the transform where 0.5 s of its 1 s had brought
    // it.
    EXPECT_NEAR(other->transform().localPosition().x, 5, kTolerance);
}

TEST_F(TweenSafetyTest, TearingDownTheSceneKillsEveryTween) {
    // No target is set, so the end has to come from the teardown itself and not from a destroyed
    // object.
    auto tween = FloatTo(10, 1.0f);
    Track(*tween, "t");
    Scene::DestroyAll();
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(Count("t.kill"), 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

}  // namespace
}  // namespace engine::testing
