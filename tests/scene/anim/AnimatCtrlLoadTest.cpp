// The animator control's clip loading and playing: parked requests before the start, loads that
// answer at once or later, reports, serials, the other-placeholder install, preloads and the
// clean-up.
#include <gtest/gtest.h>

#include "engine/assets/TextAsset.h"
#include "scene/anim/AnimatCtrlFixture.h"

namespace Qolibs::testing {
namespace {

// The loader answers inside the call unless a test sets answerAtOnce to false; this decides
// whether reports can be checked right after a request or only after AnswerOne or AnswerAll.
class AnimatCtrlLoadTest : public AnimatCtrlFixture {};

TEST_F(AnimatCtrlLoadTest, BeforeTheStartOnlyTheLastRequestSurvivesAndAParkedFadeReplaysAsAPlay) {
    Wake(ctrl);
    Reports<bool> reports;
    ctrl->PlayHash(kAttack, reports.Call());
    ctrl->PlayHash(kIdle, reports.Call());
    ctrl->PlayFadeHash(kJump, 0.5f, reports.Call());
    // Before the start each request still answers once per bind entry, with false: two for Attack,
    // one for Idle and one for Jump make four.
    EXPECT_EQ(reports.seen, (std::vector<bool>{false, false, false, false}));  // Attack has two clips
    EXPECT_EQ(ctrl->mPlayHash, kJump);
    RunFrames(1);
    EXPECT_EQ(CurrentState(), kJump);
    // The 0.5 s fade was parked as a bare state hash, so Jump is current straight away with no
    // transition, and the slot is back at 0, which stands for nothing parked.
    EXPECT_FALSE(Anim().IsInTransition(0));
    EXPECT_EQ(ctrl->mPlayHash, 0);
    EXPECT_TRUE(ctrl->mIsStarted);
}

TEST_F(AnimatCtrlLoadTest, AParkedStateClearsAParkedTriggerAndTheReverse) {
    Wake(ctrl);
    ctrl->PlayTriggerCond(kJumpGo);
    ctrl->PlayHash(kIdle);
    // At most one of the two slots is filled at a time, and 0 marks an empty one, so the start has
    // a single request to replay.
    EXPECT_EQ(ctrl->mTriggerID, 0);
    EXPECT_EQ(ctrl->mPlayHash, kIdle);
    ctrl->PlayTriggerCond(kJumpGo);
    EXPECT_EQ(ctrl->mPlayHash, 0);
    EXPECT_EQ(ctrl->mTriggerID, kJumpGo);
    RunFrames(1);  // the start sets the trigger; the same frame's animation follows it
    // The trigger's transition lasts 0.5 s, so after one frame Jump is still the next state and
    // not yet the current one.
    EXPECT_EQ(Anim().GetNextAnimatorStateInfo(0).shortNameHash, kJump);
}

TEST_F(AnimatCtrlLoadTest, MissingClipsReportOnceAfterTheLastAnswerAndTheFirstSerialIsReturned) {
    loader.answerAtOnce = false;
    Wake(ctrl);
    RunFrames(1);
    Reports<bool> reports;
    // Attack's two entries start two loads with the serials 1 and 2; the caller gets the first,
    // while the list keeps both for a later cancel.
    EXPECT_EQ(ctrl->LoadClipWithHash(kAttack, reports.Call()), 1u);
    EXPECT_EQ(ctrl->mAysnLoadSnList, (std::vector<std::uint32_t>{1, 2}));
    loader.AnswerOne();
    // The first answer alone reports nothing: a state with several missing clips counts as loaded
    // only when the last of them is in.
    EXPECT_TRUE(reports.seen.empty());
    loader.AnswerOne();
    EXPECT_EQ(reports.seen, std::vector<bool>{true});
    EXPECT_TRUE(ctrl->mAysnLoadSnList.empty());
    EXPECT_EQ(ctrl->mAnimateOverController->Get("Attack"), realClips["Attack"]);
    // Loaded now: one report per loaded entry, at once, and no serial.
    EXPECT_EQ(ctrl->LoadClipWithHash(kAttack, reports.Call()), 0u);
    // The list holds one report from the finished load plus one for each of Attack's two loaded
    // entries. Callers must therefore expect more than one call for a state that is already
    // loaded.
    EXPECT_EQ(reports.seen, (std::vector<bool>{true, true, true}));
}

TEST_F(AnimatCtrlLoadTest, AfterTheStartALoadedStatePlaysBeforePlayHashReturns) {
    Wake(ctrl);
    RunFrames(1);
    Reports<bool> reports;
    ctrl->PlayHash(kAttack, reports.Call());
    EXPECT_EQ(reports.seen, (std::vector<bool>{true, true}));
    EXPECT_TRUE(ctrl->IsPlayingShortNameHash(kAttack));
    // Placeholders last 1 s and the real clips 2 s, so the length tells which of the two the state
    // plays.
    EXPECT_FLOAT_EQ(Anim().GetCurrentAnimatorStateInfo(0).length, 2.0f);  // the real clip plays
    EXPECT_TRUE(ctrl->HaveClipWithHash(kAttack));
    EXPECT_FALSE(ctrl->HaveClipWithHash(kJump));
}

TEST_F(AnimatCtrlLoadTest, FailedAndUnboundLoadsKeepThePlaceholderOrReportFalse) {
    // Two ways to fail: Jump's path has no asset, and Idle's path gives an asset that is not a
    // clip.
    loader.assets.erase("hero/Jump.anim");
    loader.assets["hero/Idle.anim"] = std::make_shared<engine::TextAsset>("Idle", "not a clip");
    Wake(ctrl);
    RunFrames(1);
    Reports<bool> reports;
    ctrl->PlayHash(kJump, reports.Call());
    ctrl->PlayHash(kIdle, reports.Call());
    // True says that the load was answered, not that a clip arrived; both failures report it, and
    // the state still plays with its placeholder.
    EXPECT_EQ(reports.seen, (std::vector<bool>{true, true}));
    EXPECT_TRUE(ctrl->IsPlayingShortNameHash(kIdle));
    EXPECT_FLOAT_EQ(Anim().GetCurrentAnimatorStateInfo(0).length, 1.0f);  // the placeholder
    // A path whose load failed is entered in the loaded set like any other.
    EXPECT_TRUE(ctrl->mLoadedClipNameSet.ContainsKey("hero/Jump.anim"));

    // Four requests that cannot start a load each report false once: an unbound hash, an unbound
    // name, an unknown trigger, and a bound state without a base controller.
    ctrl->PlayHash(engine::Animator::StringToHash("Unbound"), reports.Call());
    ctrl->LoadClipWithAniName("Unbound", reports.Call());
    ctrl->LoadClipWithTriggerHash(12345, reports.Call());
    ctrl->m_animatorController = nullptr;
    ctrl->LoadClipWithHash(kAttack, reports.Call());
    EXPECT_EQ(reports.seen, (std::vector<bool>{true, true, false, false, false, false}));
}

TEST_F(AnimatCtrlLoadTest, AnInstallAfterTheStartPlaysAtOnceAndFadesFromTheTransitionTarget) {
    Wake(ctrl);
    RunFrames(1);
    // Every load here is answered inside its call, so the states can be compared without running a
    // frame between the steps.
    ctrl->PlayHash(kIdle);
    ctrl->PlayFadeHash(kAttack, 0.5f);
    EXPECT_EQ(Anim().GetNextAnimatorStateInfo(0).shortNameHash, kAttack);
    // A fade requested during another fade starts from that fade's target.
    ctrl->PlayFadeHash(kJump, 0.5f);
    EXPECT_EQ(CurrentState(), kAttack);
    EXPECT_EQ(Anim().GetNextAnimatorStateInfo(0).shortNameHash, kJump);
    // A play during a fade lands the fade's target first, then plays.
    ctrl->PlayHash(kIdle);
    EXPECT_EQ(CurrentState(), kIdle);
    EXPECT_FALSE(Anim().IsInTransition(0));
}

TEST_F(AnimatCtrlLoadTest, LoadClipOtherBindInstallsTheFirstClipUnderTheOtherPlaceholder) {
    Wake(ctrl);
    RunFrames(1);
    Reports<bool> reports;
    loader.answerAtOnce = false;
    // Of Attack's two entries only the first is loaded, under serial 1, and its clip goes to the
    // placeholder named by the caller.
    EXPECT_EQ(ctrl->LoadClipOtherBind(kAttack, "Jump", reports.Call()), 1u);
    EXPECT_EQ(loader.PendingCount(), 1u);  // only the first entry
    loader.AnswerAll();
    EXPECT_EQ(reports.seen, std::vector<bool>{true});
    EXPECT_EQ(ctrl->mAnimateOverController->Get("Jump"), realClips["Attack"]);
    EXPECT_EQ(ctrl->mAnimateOverController->Get("Attack"), nullptr);
    // The loaded set maps a path to the placeholder its clip was installed under, here Jump and
    // not the entry's own name.
    EXPECT_EQ(*ctrl->mLoadedClipNameSet.Find("hero/Attack.anim"), "Jump");
}

TEST_F(AnimatCtrlLoadTest, ArrayPreloadsCallBackOnceWhenEveryStateCompleted) {
    Wake(ctrl);
    RunFrames(1);
    ctrl->LoadClipWithHash(kIdle);  // Idle is in
    loader.answerAtOnce = false;
    int calls = 0;
    ctrl->LoadAsynAniHashArray({}, [&] { ++calls; });
    // An empty array never calls back, so a caller must not wait on one.
    EXPECT_EQ(calls, 0);
    // Idle is already loaded and completes at once; Attack needs two answers, so the count goes
    // from 0 to 1 on the second.
    ctrl->LoadAsynAniHashArray({kIdle, kAttack}, [&] { ++calls; });
    loader.AnswerOne();
    EXPECT_EQ(calls, 0);
    loader.AnswerOne();
    EXPECT_EQ(calls, 1);
    // An unbound name counts as completed too, and with Idle loaded the callback runs inside the
    // call although the loader is holding answers back.
    ctrl->LoadAsynAniNameArray({"Unbound", "Idle"}, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST_F(AnimatCtrlLoadTest, AnAnswerInsideTheCallLeavesAtMostOneStrayZero) {
    Wake(ctrl);
    RunFrames(1);
    ctrl->LoadAsynAniHash(kIdle);
    ctrl->LoadAsynAniHash(kJump);
    // Two loads were answered inside their calls, yet a single 0 is left: the zeros do not pile
    // up.
    EXPECT_EQ(ctrl->mAysnLoadSnList, std::vector<std::uint32_t>{0});
}

TEST_F(AnimatCtrlLoadTest, CleanUpReleasesLoadedPathsCancelsPendingOnesAndIgnoresLaterAnswers) {
    Wake(ctrl);
    RunFrames(1);
    ctrl->PlayHash(kIdle);
    // From here on answers are held back, so Attack's two loads stay pending with the serials 1
    // and 2 while Idle is already loaded.
    loader.answerAtOnce = false;
    ctrl->LoadClipWithHash(kAttack);
    ctrl->CleanUp();
    // Only Idle's path was loaded and is released; Attack's two paths were still pending and are
    // cancelled instead.
    EXPECT_EQ(loader.unloaded, std::vector<std::string>{"hero/Idle.anim"});
    // The stray 0 of Idle's answer inside its call is cancelled too, which does nothing.
    EXPECT_EQ(loader.cancelled, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(ctrl->mAnimateOverController, nullptr);
    EXPECT_EQ(Anim().speed(), 0);
    EXPECT_TRUE(ctrl->mLoadedClipNameSet.Count() == 0 && ctrl->mAysnLoadSnList.empty());

    // A load started after the clean-up answers into nothing.
    ctrl->LoadAsynAniHash(kJump);
    loader.AnswerAll();
    EXPECT_FALSE(ctrl->mLoadedClipNameSet.ContainsKey("hero/Jump.anim"));

    // Emptied so that the check below sees just what the destruction releases.
    loader.unloaded.clear();
    auto* other = MakeCharacter("other");
    Wake(other);
    other->LoadAsynAniHash(kIdle);
    loader.AnswerAll();
    // Destroying the object releases its loaded path without an explicit CleanUp.
    engine::Object::DestroyImmediate(other->gameObject());
    EXPECT_EQ(loader.unloaded, std::vector<std::string>{"hero/Idle.anim"});
}

TEST_F(AnimatCtrlLoadTest, ClearClipNameCfgForgetsTheTablesButReleasesNothing) {
    Wake(ctrl);
    RunFrames(1);
    ctrl->PlayHash(kIdle);
    ctrl->ClearClipNameCfg();
    EXPECT_FALSE(ctrl->HaveDynamicClipCfg());
    EXPECT_TRUE(loader.unloaded.empty());
    EXPECT_EQ(ctrl->mAnimateOverController->Get("Idle"), realClips["Idle"]);
    // The first binding wins.
    ctrl->SetDynamicClipName("Idle", kIdle, "Idle", "a.anim");
    // The same state name and clip name with another hash and path: neither the hash 77 nor b.anim
    // replaces what the first call stored.
    ctrl->SetDynamicClipName("Idle", 77, "Idle", "b.anim");
    EXPECT_EQ(*ctrl->mStateNameHastDict.m_srcDict.Find("Idle"), kIdle);
    EXPECT_EQ(*ctrl->mStateHashToClipDict.m_srcDict.Find(kIdle)->m_srcDict.Find("Idle"), "a.anim");
}

}  // namespace
}  // namespace Qolibs::testing
