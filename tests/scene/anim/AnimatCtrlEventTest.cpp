// The animator control's state and frame events, the plain clip-event receiver, the queries,
// speed and triggers, following a parent, and the environment layers.
#include <gtest/gtest.h>

#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "scene/AnimatCall.h"
#include "scene/CameraMgr.h"
#include "scene/anim/AnimatCtrlFixture.h"

namespace Qolibs::testing {
namespace {

// Runs the animator control against real clips and checks two paths: events written into clips
// that come back as callbacks while the animation plays, and direct calls to the control that
// change or query its animator. Every test begins with a control that is awake and has been
// through one frame. Clips are swapped in when a state is played or its length is asked for, so
// whether an event is added before or after that load matters in several tests.
class AnimatCtrlEventTest : public AnimatCtrlFixture {
protected:
    void SetUp() override {
        AnimatCtrlFixture::SetUp();
        // Waking and then running a frame takes the control past its start; the child test below
        // covers the calls made before that.
        Wake(ctrl);
        RunFrames(1);
    }
    static int Count(const engine::AnimationClip& clip, const std::string& function) {
        int n = 0;
        for (const auto& e : clip.events()) n += e.functionName == function;
        return n;
    }
};

TEST_F(AnimatCtrlEventTest, StateStartEndsTheOldWatchedStateFirstAndEndOfAnotherStateDoesNothing) {
    std::vector<std::string> heard;
    ctrl->SetStateEvent([&](int h) { heard.push_back("start " + std::to_string(h)); },
                        [&](int h) { heard.push_back("end " + std::to_string(h)); });
    // A repeated start is passed on again but ends nothing. Starting 2 sends "end 1" first, after
    // which the late end of 1 is ignored because 2 is current. Once 2 has ended the current hash
    // is -1, so its second end is ignored as well.
    ctrl->_StateStart(1);
    ctrl->_StateStart(1);  // the same state again: no end
    ctrl->_StateStart(2);
    ctrl->_StateEnd(1);  // not the current one
    ctrl->_StateEnd(2);
    ctrl->_StateEnd(2);  // nothing current any more
    EXPECT_EQ(heard, (std::vector<std::string>{"start 1", "start 1", "end 1", "start 2", "end 2"}));
    EXPECT_EQ(ctrl->mCurStateHash, -1);

    ctrl->SetStateEvent([&](int h) { heard.push_back("start " + std::to_string(h)); }, nullptr);
    ctrl->_StateStart(3);
    ctrl->_StateEnd(3);
    EXPECT_EQ(ctrl->mCurStateHash, 3);  // without an end callback the state stays
}

TEST_F(AnimatCtrlEventTest, WatchedStatesGetTheirEventsOnceAndPlayingDeliversThem) {
    // Playing first puts the real clip in place, so the events go onto it straight away; Jump
    // below is registered before its clip is loaded.
    ctrl->PlayHash(kIdle);
    ctrl->AddNeedCallHash(kIdle);
    ctrl->AddNeedCallHash(kIdle);
    const auto& idle = *realClips["Idle"];
    EXPECT_EQ(Count(idle, "_StateStart"), 1);
    EXPECT_EQ(Count(idle, "_StateEnd"), 1);
    // The real Idle clip lasts 2 s, so the end event sits 0.01 s before its end.
    EXPECT_FLOAT_EQ(idle.events().back().time, 1.99f);
    // The event carries the state's hash, which is how the callbacks know which state it was.
    EXPECT_EQ(idle.events().front().intParameter, kIdle);

    // A watched state's clip loaded later carries them too.
    ctrl->AddNeedCallHash(kJump);
    ctrl->PlayHash(kJump);
    EXPECT_EQ(Count(*realClips["Jump"], "_StateStart"), 1);

    std::vector<int> started;
    std::vector<int> ended;
    ctrl->SetStateEvent([&](int h) { started.push_back(h); }, [&](int h) { ended.push_back(h); });
    ctrl->PlayHash(kIdle);
    RunFrames(2);
    // Jump's start ends Idle, the watched state before it. Jump itself is still current when the
    // check is made, so it appears only among the started.
    ctrl->PlayHash(kJump);
    RunFrames(2);
    EXPECT_EQ(started, (std::vector<int>{kIdle, kJump}));
    EXPECT_EQ(ended, std::vector<int>{kIdle});
}

TEST_F(AnimatCtrlEventTest, FrameEventsAreAddedOnceAndAsynchronousInstallsAddTheRegisteredOnes) {
    ctrl->PlayHash(kAttack);
    const auto noop = [](const std::string&) {};
    ctrl->AddFrameCallEvent("Attack", noop, 12);
    ctrl->AddFrameCallEvent("Attack", noop, 12);
    const auto& attack = *realClips["Attack"];
    ASSERT_EQ(Count(attack, "CallFrameEvent"), 1);
    // Frame 12 at 30 frames a second is 0.4 s.
    EXPECT_FLOAT_EQ(attack.events()[0].time, 0.4f);
    // Name and frame travel as one text, which CallFrameEvent takes apart again to find the
    // callback.
    EXPECT_EQ(attack.events()[0].stringParameter, "Attack,12");
    ctrl->AddFrameCallEvent("Attack", noop);  // frame -1 adds no event
    EXPECT_EQ(Count(attack, "CallFrameEvent"), 1);

    ctrl->PlayHash(kJump);  // installed by a load: every registered frame, by the clip's own name
    const auto& jump = *realClips["Jump"];
    // Nothing was registered for Jump: the 12 comes from Attack's registration. A load adds every
    // registered frame to the clip it installs, under that clip's name.
    ASSERT_EQ(Count(jump, "CallFrameEvent"), 1);
    EXPECT_EQ(jump.events()[0].stringParameter, "Jump,12");
}

TEST_F(AnimatCtrlEventTest, CallFrameEventFindsTheCallbackByNameAndFrame) {
    std::vector<std::string> heard;
    ctrl->AddFrameCallEvent("Hit", [&](const std::string& s) { heard.push_back("plain " + s); });
    ctrl->SetFrameEventCall("Hit", 12, [&](const std::string& s) { heard.push_back("12 " + s); });
    ctrl->AddFrameCallEvent("Step", [&](const std::string& s) { heard.push_back("step " + s); });
    struct Case {
        const char* text;
        std::vector<std::string> heard;
    };
    // A text without a frame, or with one that isn't a number, goes to the plain callback. A
    // numeric frame needs its own callback: "Step,12" is dropped although a plain one exists for
    // Step.
    for (const Case& c : {Case{"Hit", {"plain Hit"}}, Case{"Hit,12", {"12 Hit"}}, Case{"Step,12", {}},
                          Case{"Hit,x", {"plain Hit"}}, Case{"Nope", {}}}) {
        heard.clear();
        ctrl->CallFrameEvent(c.text);
        EXPECT_EQ(heard, c.heard) << c.text;
    }
}

TEST_F(AnimatCtrlEventTest, AnimatCallTakesFrameEventsByExactTextAndReachesBesideAnAnimatCtrl) {
    auto* call = ctrl->gameObject()->AddComponent<AnimatCall>();
    std::vector<std::string> heard;
    call->AddFrameEventCall("Hit,3", [&](const std::string& s) { heard.push_back("call " + s); });
    call->SetSimpleFrameEventCall([&](const std::string& s) { heard.push_back("simple " + s); });
    ctrl->SetFrameEventCall("Hit", 3, [&](const std::string& s) { heard.push_back("ctrl " + s); });
    // AnimatCall does not split the text, so "Hit" fails to match the key "Hit,3".
    call->CallFrameEvent("Hit");  // not exactly the key
    call->CallSimpleFrameEvent("Any");
    EXPECT_EQ(heard, std::vector<std::string>{"simple Any"});

    heard.clear();
    ctrl->PlayHash(kAttack);
    // One clip event reaches every component on the object that has the function. The control
    // passes its callback the bare name "Hit", while AnimatCall passes the whole text.
    realClips["Attack"]->AddEvent({"CallFrameEvent", 0.01f, 0, 0, "Hit,3"});
    realClips["Attack"]->AddEvent({"CallSimpleFrameEvent", 0.02f, 0, 0, "Swing"});
    RunFrames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"ctrl Hit", "call Hit,3", "simple Swing"}));  // component order
}

TEST_F(AnimatCtrlEventTest, LengthAndFrameQueries) {
    EXPECT_EQ(ctrl->GetTotalFrameCount("Idle"), 30);  // the placeholder: 1 s at 30
    EXPECT_EQ(ctrl->GetTotalFrameCount("Nope"), 0);
    std::vector<float> lengths;
    // Asking for the length loads the real clip, so the answer is 2 s and not the placeholder's 1
    // s.
    ctrl->GetAniLenght("Idle", [&](float l) { lengths.push_back(l); });
    EXPECT_EQ(lengths, std::vector<float>{2.0f});  // loaded on demand: the real clip
    // Clearing the name bindings leaves lengths already found in the cache. Attack was never asked
    // for, so its callback isn't called at all, not even with 0.
    ctrl->ClearClipNameCfg();
    ctrl->GetAniLenght("Idle", [&](float l) { lengths.push_back(l); });  // cached, not loaded again
    ctrl->GetAniLenght("Attack", [&](float l) { lengths.push_back(l); });  // unbound now: no call
    EXPECT_EQ(lengths, (std::vector<float>{2.0f, 2.0f}));

    struct Case {
        float time;
        float frame;
    };
    ctrl->PlayHash(kIdle);
    // The time is in plays of the clip, which has 60 frames. Half a play is frame 30, exactly one
    // play wraps to 0, and anything beyond one, such as 1.5, is held at 60.
    for (const Case& c : {Case{1.5f, 60}, Case{1.0f, 0}, Case{0.5f, 30}}) {
        Anim().Play(kIdle, 0, c.time);
        std::vector<float> frames;
        ctrl->GetAniCurFrame("Idle", [&](float f) { frames.push_back(f); });
        EXPECT_EQ(frames, std::vector<float>{c.frame}) << c.time;
    }
}

TEST_F(AnimatCtrlEventTest, SpeedPauseResumeAndTriggers) {
    ctrl->SetSpeed(2);
    EXPECT_EQ(Anim().speed(), 2);
    // Pausing stops the animator but keeps the control's own speed, which Resume puts back.
    ctrl->Pause();
    EXPECT_FALSE(ctrl->IsPlaying());
    EXPECT_EQ(ctrl->GetSpeed(), 2);
    ctrl->Resume();
    EXPECT_EQ(Anim().speed(), 2);
    // Changed behind the control's back: it compares with the speed it remembers, still 2, and so
    // leaves the animator at 5.
    Anim().SetSpeed(5);
    ctrl->SetSpeed(2);  // unchanged: not applied again
    EXPECT_EQ(Anim().speed(), 5);

    const int other = engine::Animator::StringToHash("Other");
    ctrl->SetTriggerCondtion(kJumpGo);
    ctrl->SetTriggerCondtion(other);
    // With a hash only that trigger is reset; without one, as below, all those set through the
    // control are.
    ctrl->ResetTriggers(other);
    EXPECT_TRUE(Anim().GetBool(kJumpGo));
    EXPECT_FALSE(Anim().GetBool(other));
    ctrl->SetTriggerCondtion(other);
    ctrl->ResetTriggers();
    EXPECT_FALSE(Anim().GetBool(kJumpGo) || Anim().GetBool(other));

    ctrl->SetIntCondtion(engine::Animator::StringToHash("Level"), 3);
    ctrl->SetBoolCondtion(engine::Animator::StringToHash("Armed"), true);
    EXPECT_EQ(Anim().GetInteger(engine::Animator::StringToHash("Level")), 3);
    EXPECT_TRUE(Anim().GetBool(engine::Animator::StringToHash("Armed")));
}

TEST_F(AnimatCtrlEventTest, AChildLoadsTheParentsClipsAndFollowsItsStateBeforeAndAfterItsStart) {
    ctrl->PlayHash(kAttack);
    Anim().Play(kAttack, 0, 1.25f);
    struct Case {
        bool started;
        bool parentFading;
        int state;
        float time;
    };
    // The parent stands at 1.25 plays. A started child takes that plus the 0.1 offset, 1.35; one
    // not yet started begins at the fraction alone, 0.25. If the parent is fading, the child takes
    // the state being faded to, from its beginning.
    for (const Case& c : {Case{true, false, kAttack, 1.35f}, Case{true, true, kJump, 0},
                          Case{false, false, kAttack, 0.25f}, Case{false, true, kJump, 0}}) {
        auto* child = MakeCharacter("child");
        Wake(child);
        if (c.started) RunFrames(1);
        Anim().Play(c.parentFading ? kIdle : kAttack, 0, 1.25f);
        if (c.parentFading) Anim().CrossFade(kJump, 0.5f);
        // Loads made while setting up the child must not count as its loading of the parent's
        // clips.
        loader.syncLoads.clear();
        child->LoadAnimatCtrlSameClip(ctrl, 0.1f);
        EXPECT_EQ(loader.syncLoads, (std::vector<std::string>{"hero/Attack.anim", "hero/AttackFx.anim"}));
        // An unstarted child gets its first frame only after the call, so the parent's state has
        // to be remembered until then.
        if (!c.started) RunFrames(1);
        const auto& state = child->GetAnimation()->GetCurrentAnimatorStateInfo(0);
        EXPECT_EQ(state.shortNameHash, c.state) << c.started << c.parentFading;
        EXPECT_NEAR(state.normalizedTime, c.time, 0.02f) << c.started << c.parentFading;
        // The child uses the very same clip object as the parent, not a copy of its own.
        EXPECT_EQ(child->mAnimateOverController->Get("Attack"), realClips["Attack"]);
        engine::Object::DestroyImmediate(child->gameObject());
        Anim().Play(kAttack, 0, 1.25f);
    }
}

TEST_F(AnimatCtrlEventTest, EnvironmentStateShowsTheFourLayersOnlyForOne) {
    // The manager is shared between tests, so it is cleared before use and again at the end, so
    // that no later test finds this scene's camera in it.
    CameraMgr::Ins()->Clear();
    ctrl->SetEnvironmentState(1);  // no scene camera: nothing
    auto* camera = engine::GameObject::Create("scene")->AddComponent<engine::Camera>();
    CameraMgr::Ins()->SetSceneCamera(camera);
    // From an empty mask, the bits seen below can only be the ones the call has set.
    camera->SetCullingMask(0);
    int layers = 0;
    for (const char* name : {"Building", "RealLight", "Skybox", "RealLight_Floor"}) layers |= 1 << engine::LayerMask::NameToLayer(name);
    // Each row starts from the mask the previous one left, so the layers are seen to go on, off,
    // on and off again. Any value but 1 tested here, 0 or 2, takes them away.
    for (const auto& [value, mask] : std::vector<std::pair<int, int>>{{1, layers}, {0, 0}, {1, layers}, {2, 0}}) {
        ctrl->SetEnvironmentState(value);
        EXPECT_EQ(camera->cullingMask(), mask) << value;
    }
    CameraMgr::Ins()->Clear();
}

}  // namespace
}  // namespace Qolibs::testing
