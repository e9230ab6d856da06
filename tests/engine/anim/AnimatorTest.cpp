// The animator stand-in: hashes, clips and controllers from JSON, playing, fading, triggers,
// parameters, the override controller, and clip events crossed by time.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/anim/AnimTestController.h"
#include "engine/anim/AnimationPhase.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"

namespace engine::testing {
namespace {

using Notes = std::vector<std::string>;
const int kIdle = Animator::StringToHash("Idle");
const int kAttack = Animator::StringToHash("Attack");
const int kJump = Animator::StringToHash("Jump");
const int kBlink = Animator::StringToHash("Blink");

class AnimatorTest : public SceneFixture {
protected:
    // The receiver sits on the animator's own object, because events go to that object's
    // components. Setting the controller comes last and is enough to put each layer in its default
    // state; no frame has to run first.
    void SetUp() override {
        SceneFixture::SetUp();
        object = GameObject::Create("hero");
        notes = object->AddComponent<EventNotes>();
        animator = object->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(TwoLayerController());
    }
    GameObject* object = nullptr;
    EventNotes* notes = nullptr;
    Animator* animator = nullptr;
};

TEST(AnimatorHash, IsTheSignedCrc32OfTheName) {
    struct Case {
        const char* name;
        int hash;
    };
    for (const Case& c :
         {Case{"Idle", 2081823275}, Case{"Attack", 1080829965}, Case{"Base Layer.Idle", 1432961145}, Case{"", 0}}) {
        EXPECT_EQ(Animator::StringToHash(c.name), c.hash) << c.name;
    }
}

TEST(AnimatorControllerJson, ReadsParametersLayersAndDanglingNamesFail) {
    const auto controller = TwoLayerController();
    ASSERT_EQ(controller->layers().size(), 2u);
    const auto& base = controller->layers()[0];
    EXPECT_EQ(base.states[static_cast<std::size_t>(base.defaultState)].name, "Idle");
    EXPECT_EQ(base.FindState(Animator::StringToHash("Base Layer.Attack")), 1);
    EXPECT_EQ(base.anyStateTransitions.at(0).destinationState, 2);
    EXPECT_EQ(controller->parameters().at(1).defaultFloat, 1.5f);
    EXPECT_EQ(controller->animationClips().size(), 4u);
    EXPECT_THROW(
        AnimatorController::FromJson("x", R"({"layers": [{"name": "L", "defaultState": "Nope", "states": []}]})"),
        std::invalid_argument);
    EXPECT_THROW(AnimatorController::FromJson("x", R"({"parameters": [{"name": "P", "type": "vector"}]})"),
                 std::invalid_argument);
}

TEST_F(AnimatorTest, StartsAtDefaultStatesAndRebindResetsStatesAndParameters) {
    EXPECT_TRUE(animator->isInitialized());
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, kIdle);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).fullPathHash, Animator::StringToHash("Base Layer.Idle"));
    // The "Face" layer names no default state, so its first one is taken.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).shortNameHash, kBlink);
    // Moved off their defaults so that Rebind has something to put back; Hurt stays untouched and
    // shows that a true default is not cleared.
    animator->Play(kAttack, 0);
    animator->SetFloat(Animator::StringToHash("Speed"), 3);
    animator->SetInteger(Animator::StringToHash("Combo"), 7);
    animator->Rebind();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, kIdle);
    EXPECT_EQ(animator->GetFloat(Animator::StringToHash("Speed")), 1.5f);
    EXPECT_EQ(animator->GetInteger(Animator::StringToHash("Combo")), 2);
    EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Hurt")));
}

TEST_F(AnimatorTest, DefaultTimeStartsANewStateAtZeroAndKeepsTheCurrentOnes) {
    animator->Update(0.25f);
    // Without a time argument the state already playing goes on from 0.25, while a different state
    // begins at 0.
    animator->Play(kIdle);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    animator->Play(kAttack);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // An explicit time moves even the current state; 0.75 is a fraction of the clip, here 1.5 s of
    // 2 s.
    animator->Play(kAttack, 0, 0.75f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 2.0f);
}

TEST_F(AnimatorTest, LayerMinusOneIsTheFirstLayerWithTheStateAndUnknownStatesWarn) {
    animator->Play(kAttack);  // both layers have Attack: the first wins
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, kAttack);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).shortNameHash, kBlink);
    animator->Play(kAttack, 1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).shortNameHash, kAttack);
    // Face's Attack plays the 0.5 s Blink clip at double speed, so its length is 0.5 / 2 = 0.25 s.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(1).length, 0.25f);  // speed 2

    LogRecorder log;
    animator->Play(Animator::StringToHash("Nope"));
    // Blink exists, but in layer 1: a given layer is searched alone, so this warns too, and both
    // calls leave the state as it was.
    animator->Play(kBlink, 0);
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, kAttack);
}

TEST_F(AnimatorTest, CrossFadeLastsAFractionOfTheCurrentLengthAndDeliversEventsOfBothStates) {
    animator->Play(kIdle, 0, 0.8f);
    animator->CrossFade(kAttack, 0.5f);  // half of Idle's 1 s
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).shortNameHash, kAttack);
    animator->Update(0.2f);  // Idle 0.8 -> 1.0, Attack 0 -> 0.2
    EXPECT_EQ(notes->Take(), (Notes{"Late:9"}));
    ASSERT_EQ(animator->GetNextAnimatorClipInfo(0).size(), 1u);
    // The incoming weight is the share of the fade that has passed: 0.2 s of 0.5 s.
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorClipInfo(0)[0].weight, 0.4f);
    // Idle moves from 1.0 to 1.3 and crosses Early at 1.1, so the outgoing state still delivers
    // events in the update that ends the fade. Attack has reached 0.5 s of its 2 s, short of Hit
    // at 1 s.
    animator->Update(0.3f);  // the fade ends: Attack is current at 0.5 s
    EXPECT_EQ(notes->Take(), (Notes{"Early"}));
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).fullPathHash, 0);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, kAttack);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, CrossFadeWithoutLengthSwitchesAtOnceAndPlayEndsAFade) {
    animator->CrossFade(kAttack, 0);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, kAttack);
    // The fade is half of Attack's 2 s, so 1 s. The fourth argument starts Idle at 0.5 of its
    // clip; the last one counts half of the fade as already done, which does not move Idle's time,
    // and 0.5 s remain.
    animator->CrossFade(kIdle, 0.5f, -1, 0.5f, 0.5f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.5f);
    animator->Update(0.5f);  // half of the 1 s fade had passed
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, kIdle);
    animator->CrossFade(kAttack, 0.5f);
    animator->Play(kJump);
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AnimatorTest, EventsAreCrossedWithLoopWrapAndOnceAtTheEndOfAClipThatDoesNotLoop) {
    struct Case {
        int state;
        float start;
        std::vector<float> steps;
        Notes heard;
    };
    const std::vector<Case> cases{
        {kIdle, 0.8f, {0.4f}, {"Late:9", "Early"}},                     // wraps past the end
        {kIdle, 0.0f, {2.0f}, {"Early", "Late:9", "Early", "Late:9"}},  // two whole passes
        {kIdle, 0.1f, {0.0f, 0.0f}, {}},                                // no time, no events
        {kAttack, 0.0f, {1.5f, 1.5f, 1.5f}, {"Hit"}},                   // once, then clamped
    };
    // Case one runs from 0.8 to 1.2, past Late at 0.9 and Early at 1.1. In the last case the first
    // 1.5 s pass Hit at 1 s, then the time is held at 2 s and nothing can be crossed again.
    for (const Case& c : cases) {
        animator->Play(c.state, 0, c.start);
        notes->Take();
        for (float step : c.steps) animator->Update(step);
        EXPECT_EQ(notes->Take(), c.heard) << c.state << " from " << c.start;
    }
}

TEST_F(AnimatorTest, FrameStepsDeliverAnEventOnTheirBoundaryOnce) {
    auto override = std::make_shared<AnimatorOverrideController>();
    override->SetRuntimeAnimatorController(TwoLayerController());
    auto clip = std::make_shared<AnimationClip>("Swing", 0.8f, 30.0f, false);
    clip->AddEvent({"Swing", 0.1f, 0, 0, {}});  // 6 frames of 1/60 s: a step ends on it
    override->Set("Attack", clip);
    animator->SetRuntimeAnimatorController(override);
    animator->Play(kAttack, 0, 0);
    // Neither 1/60 nor 0.1 is exact in a float, so the sixth step may land just before or after
    // the event; it must be heard once either way. The 60 steps go on to 1 s, past the clip's 0.8
    // s, so holding the end must not repeat it.
    for (int i = 0; i < 60; ++i) animator->Update(1.0f / 60);
    EXPECT_EQ(notes->Take(), (Notes{"Swing"}));
}

TEST_F(AnimatorTest, ALoopingClipsEventsAtItsStartMiddleAndEndFireOncePerPass) {
    auto override = std::make_shared<AnimatorOverrideController>();
    override->SetRuntimeAnimatorController(TwoLayerController());
    auto clip = std::make_shared<AnimationClip>("Cycle", 1.0f, 30.0f, true);
    // The three are added out of time order, yet heard by time.
    clip->AddEvent({"End", 1.0f, 0, 0, {}});
    clip->AddEvent({"Start", 0.0f, 0, 0, {}});
    clip->AddEvent({"Mid", 0.5f, 0, 0, {}});
    override->Set("Idle", clip);
    animator->SetRuntimeAnimatorController(override);
    struct Case {
        const char* name;
        float start;  // normalised
        std::vector<float> steps;
        Notes heard;
    };
    // 130 frames complete two passes and reach about 0.17 s into the third, enough for a third
    // Start but not for Mid.
    const std::vector<float> frames(130, 1.0f / 60);  // 2 1/6 s in frames that add up inexactly
    // A step hears events from its starting time up to, but not including, its end, so Mid at 0.5
    // waits for the second half step. An event at the clip's very end is the exception and goes
    // out when the pass reaches it. The next pass's Start waits for time to move on, so a step of
    // exactly 1 s gives one Start.
    const Case cases[] = {
        {"one pass", 0, {1}, {"Start", "Mid", "End"}},
        {"three passes in one advance", 0, {3}, {"Start", "Mid", "End", "Start", "Mid", "End", "Start", "Mid", "End"}},
        {"ends on the end, then goes on", 0, {1, 0.75f}, {"Start", "Mid", "End", "Start", "Mid"}},
        {"half steps", 0, {0.5f, 0.5f, 0.5f}, {"Start", "Mid", "End", "Start"}},
        {"across the wrap", 0.75f, {0.5f}, {"End", "Start"}},
        {"from the end of a pass", 1, {0.25f}, {"Start"}},
        {"frame by frame", 0, frames, {"Start", "Mid", "End", "Start", "Mid", "End", "Start"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        animator->Play(kIdle, 0, c.start);
        notes->Take();
        for (float step : c.steps) animator->Update(step);
        EXPECT_EQ(notes->Take(), c.heard);
    }
}

// Adds an event to the clip it hears an event of, as a script that registers a frame callback
// inside a state callback does.
class EventAdder : public MonoBehaviour, public AnimationEventReceiver {
public:
    // Adding at time 0 puts the new event ahead of the one being delivered, in the very list
    // delivery is working through. Delivery must therefore not hold iterators or references into
    // the clip's live list across this call.
    bool ReceiveAnimationEvent(const AnimationEvent& event) override {
        if (event.functionName == "Early") clip->AddEvent({"Added", 0.0f, 0, 0, {}});
        return true;
    }
    AnimationClipPtr clip;
};

TEST_F(AnimatorTest, AReceiverMayAddEventsToTheClipWhileItsEventsAreDelivered) {
    const auto controller = TwoLayerController();
    object->AddComponent<EventAdder>()->clip = controller->ClipFor("Idle");
    animator->SetRuntimeAnimatorController(controller);
    for (int i = 0; i < 3; ++i) {
        // Starting at 0.05 keeps the added events at 0 out of the range covered, 0.05 to 0.95, so
        // the notes stay the same in each round.
        animator->Play(kIdle, 0, 0.05f);
        animator->Update(0.9f);  // Early and Late in one update; each Early adds an event before both
    }
    EXPECT_EQ(notes->Take(), (Notes{"Early", "Late:9", "Early", "Late:9", "Early", "Late:9"}));
}

TEST_F(AnimatorTest, SpeedScalesTimeAndAnUntakenEventWarns) {
    animator->SetSpeed(2);
    animator->Play(kIdle, 0, 0);
    animator->Update(0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_EQ(notes->Take(), (Notes{"Early"}));
    animator->SetSpeed(0);
    animator->Update(1);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    notes->SetEnabled(false);  // disabled receivers still take events
    animator->SetSpeed(1);
    animator->Update(0.45f);
    EXPECT_EQ(notes->Take(), (Notes{"Late:9"}));
    Object::DestroyImmediate(notes);
    LogRecorder log;
    animator->Update(0.2f);
    ASSERT_EQ(log.Count(LogType::Warning), 1u);
    EXPECT_NE(log.Texts(LogType::Warning)[0].find("'Early'"), std::string::npos);
}

TEST_F(AnimatorTest, ATriggerFadesFromAnyStateAndIsConsumed) {
    const int trigger = Animator::StringToHash("Jump");
    animator->SetTrigger(trigger);
    EXPECT_TRUE(animator->GetBool(trigger));
    animator->ResetTrigger(trigger);
    // The trigger was withdrawn before any update saw it; transitions are looked at in Update, not
    // in SetTrigger.
    animator->Update(0.1f);
    EXPECT_FALSE(animator->IsInTransition(0));

    animator->SetTrigger(trigger);
    animator->Update(0.1f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).shortNameHash, kJump);
    EXPECT_FALSE(animator->GetBool(trigger));
    // The fade takes a quarter of Idle's 1 s, so 0.25 s more is enough to finish it whether or not
    // the update that began it counted.
    animator->Update(0.25f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, kJump);
}

TEST_F(AnimatorTest, ParametersIgnoreUnknownHashesAndWrongTypes) {
    const int speed = Animator::StringToHash("Speed");
    // Neither call may change a value or add a parameter. Reading a float as an integer gives 0,
    // not 1.5 cut to 1.
    animator->SetInteger(speed, 4);  // a float parameter
    animator->SetFloat(Animator::StringToHash("Nope"), 4);
    EXPECT_EQ(animator->GetFloat(speed), 1.5f);
    EXPECT_EQ(animator->GetInteger(speed), 0);
    ASSERT_EQ(animator->parameters().size(), 4u);
    EXPECT_EQ(animator->parameters()[0].type, AnimatorControllerParameterType::Trigger);
}

TEST_F(AnimatorTest, AnOverrideReplacesClipsByPlaceholderNameAndDiesWithItsDestroy) {
    const auto base = TwoLayerController();
    auto override = std::make_shared<AnimatorOverrideController>();
    EXPECT_TRUE(override->animationClips().empty());
    override->SetRuntimeAnimatorController(base);
    auto real = std::make_shared<AnimationClip>("hero_idle", 3.0f, 30.0f, true);
    override->Set("Idle", real);
    const auto clips = override->animationClips();
    ASSERT_EQ(clips.size(), 4u);
    EXPECT_EQ(clips[0], real);
    EXPECT_EQ(clips[1], base->ClipFor("Attack"));

    animator->SetRuntimeAnimatorController(override);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 3.0f);
    // A clip is shared: an event added through one holder is heard by every player of it.
    real->AddEvent({"Added", 0.05f, 0, 0, {}});
    animator->Update(0.1f);
    EXPECT_EQ(notes->Take(), (Notes{"Added"}));
    ASSERT_EQ(animator->GetCurrentAnimatorClipInfo(0).size(), 1u);
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0)[0].clip->events().size(), 1u);

    // Null takes the replacement away and Idle's own 1 s clip is back at once, without the
    // controller being set again: the animator reads clips through the override.
    override->Set("Idle", nullptr);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f);
    // The test still holds a pointer to the override, so the animator lets go because of Destroy
    // and not because the last owner is gone.
    override->Destroy();
    EXPECT_EQ(animator->runtimeAnimatorController(), nullptr);
    animator->Update(1);  // nothing to play, nothing breaks
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
}

TEST_F(AnimatorTest, EventsReachTheReceiversTheObjectHasWhenTheyGoOut) {
    animator->Update(0.15f);
    EXPECT_EQ(notes->Take(), (Notes{"Early"}));
    // Joins while the state is playing and hears the next event, so receivers must be looked up at
    // delivery and not remembered from the start.
    auto* joined = object->AddComponent<EventNotes>();
    animator->Update(0.8f);
    EXPECT_EQ(notes->Take(), (Notes{"Late:9"}));
    EXPECT_EQ(joined->Take(), (Notes{"Late:9"}));
    Object::DestroyImmediate(notes);
    animator->Update(0.2f);  // into the second pass
    EXPECT_EQ(joined->Take(), (Notes{"Early"}));
}

// On its first event: raises, or destroys another object at once.
class Disruptor : public MonoBehaviour, public AnimationEventReceiver {
public:
    bool ReceiveAnimationEvent(const AnimationEvent&) override {
        // The exchange clears the pointer before the destruction, so a later event cannot destroy
        // the object twice. It stands before the throw, so one event can do both.
        if (victim) Object::DestroyImmediate(std::exchange(victim, nullptr));
        if (raise) throw std::runtime_error("receiver failed");
        return true;
    }
    GameObject* victim = nullptr;
    bool raise = false;
};

TEST_F(AnimatorTest, ThePhaseLogsARaisingReceiverAndSkipsAnAnimatorDestroyedMeanwhile) {
    const auto make = [](const char* name) {
        auto* made = GameObject::Create(name);
        made->AddComponent<Animator>()->SetRuntimeAnimatorController(TwoLayerController());
        return made;
    };
    auto* first = make("first");
    auto* disruptor = first->AddComponent<Disruptor>();
    disruptor->raise = true;
    // Made after "first", so that it is still waiting for its turn when the disruptor strikes, if
    // animators advance in the order they were made.
    auto* doomed = make("doomed");
    doomed->AddComponent<EventNotes>();
    disruptor->victim = doomed;
    LogRecorder log;
    // Six frames end at about 0.1 s; the seventh makes sure Early is passed, and Late is far off,
    // so the disruptor is called once.
    RunFrames(7);  // Idle's event at 0.1 s
    EXPECT_EQ(log.Count(LogType::Exception), 1u);
    EXPECT_EQ(notes->Take(), (Notes{"Early"}));  // the fixture's animator, made before, went on
    // The step was not lost to the exception: the raising animator stands at all seven frames.
    EXPECT_NEAR(first->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).normalizedTime, 7.0 / 60, 1e-5);
}

TEST_F(AnimatorTest, ThePhaseAdvancesEnabledAnimatorsByScaledFrameTime) {
    Time::SetTimeScale(0.5f);
    RunFrames(6);  // 0.1 s of frames at half speed
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05, 1e-5);
    animator->SetEnabled(false);
    RunFrames(6);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05, 1e-5);
}

}  // namespace
}  // namespace engine::testing
