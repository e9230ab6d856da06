// Legacy clips played by path in fixed-step frames: one fetch per path through the resource
// cache, replays that fetch nothing, preloads, speeds, and the sweep that releases idle paths
// while clip players keep their clips.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/runtime/LoopBehaviour.h"
#include "engine/anim/Animation.h"
#include "engine/assets/TextAsset.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "resources/cache/ResMgr.h"
#include "resources/support/FakeLoader.h"
#include "scene/anim/DynamicAnimation.h"

namespace {

using engine::Animation;
using engine::AnimationClip;
using Qolibs::DynamicAnimation;
using Qolibs::ResMgr;

// The fixed step of RunFrames, so 60 frames are one second of engine time.
constexpr float kFrame = 1.0f / 60;

// The tests use their own helper and call Tick by hand, so its dictionaries start empty each time;
// the shared instance appears in the last test alone.
class DynamicAnimationTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Each asset has a role: open is short and plays once, spin is longer and loops, and the
        // text stands for a path whose asset is not a clip.
        loader->assets["fx/open.anim"] = std::make_shared<AnimationClip>("open", 0.5f, 30.0f, false);
        loader->assets["fx/spin.anim"] = std::make_shared<AnimationClip>("spin", 2.0f, 30.0f, true);
        loader->assets["fx/text.txt"] = std::make_shared<engine::TextAsset>("fx/text.txt", "no clip");
        ResMgr::Ins()->SetLoader(loader);
    }
    // The cache outlives the test, so its entries and the fake loader are removed here.
    void TearDown() override {
        ResMgr::Ins()->Clear(true, true);
        ResMgr::Ins()->SetLoader(nullptr);
        SceneFixture::TearDown();
    }
    static Animation* NewPlayer(const std::string& name = "prop") {
        return engine::GameObject::Create(name)->AddComponent<Animation>();
    }
    static float Now() { return static_cast<float>(engine::Time::time()); }
    // True only while the cache still has an entry that is marked as unloading. A path without any
    // entry gives false as well, so false alone does not prove that the path is held.
    bool Released(const std::string& path) const {
        const auto* entry = ResMgr::Ins()->FindEntry(path);
        return entry && entry->mUnloading;
    }

    std::shared_ptr<qotest::FakeLoader> loader = std::make_shared<qotest::FakeLoader>();
    DynamicAnimation dyn;
};

TEST_F(DynamicAnimationTest, APathPlaysItsClipWithAutomaticPlayOffAndTheLoopAsAsked) {
    Animation* animation = NewPlayer();
    // Read before the play, because the time record is counted from the moment of the fetch.
    const float fetchedAt = Now();
    const auto clip = dyn.PlayAnimation02(animation, "fx/open.anim", true);
    ASSERT_EQ(clip, loader->assets["fx/open.anim"]);
    EXPECT_FALSE(animation->playAutomatically());
    EXPECT_EQ(animation->wrapMode(), engine::WrapMode::Loop);
    EXPECT_TRUE(animation->IsPlaying("fx/open.anim"));
    EXPECT_EQ(dyn.mClipDict.at("fx/open.anim"), clip);
    // The record is the fetch time plus the clip's length plus one second, here 1.5 s after the
    // fetch.
    EXPECT_FLOAT_EQ(dyn.mTimeRecordDict.at("fx/open.anim"), fetchedAt + 0.5f + 1.0f);

    // 60 frames are 1 s, twice the length of the 0.5 s clip, so only a loop can still be playing.
    RunFrames(60);
    EXPECT_TRUE(animation->isPlaying()) << "looping past the clip's length";
    EXPECT_FLOAT_EQ(dyn.PlayAnimation04(animation, "fx/open.anim", false), 0.5f);
    // Without a loop the player goes back to Default, which leaves the wrap to the clip; this one
    // does not loop.
    EXPECT_EQ(animation->wrapMode(), engine::WrapMode::Default);
    // 31 frames are about 0.517 s, just past the 0.5 s the clip lasts.
    RunFrames(31);
    EXPECT_FALSE(animation->isPlaying()) << "the clip's own wrap: once";
}

TEST_F(DynamicAnimationTest, ASecondPlayByPathReplaysFromTheStartWithoutAFetch) {
    Animation* animation = NewPlayer();
    dyn.PlayAnimation02(animation, "fx/spin.anim", true);
    const float record = dyn.mTimeRecordDict.at("fx/spin.anim");
    RunFrames(30);
    ASSERT_GT(animation->GetState("fx/spin.anim")->time, 0);
    // The player's own state is enough for a replay, so the emptied dictionary must stay empty.
    dyn.mClipDict.clear();  // a fetch would show here again

    EXPECT_FLOAT_EQ(dyn.PlayAnimation04(animation, "fx/spin.anim", true), 2.0f);
    EXPECT_FLOAT_EQ(animation->GetState("fx/spin.anim")->time, 0);
    EXPECT_TRUE(dyn.mClipDict.empty());
    // Half a second has passed, so a new record would be later. A replay therefore does not
    // lengthen the time the path is kept.
    EXPECT_FLOAT_EQ(dyn.mTimeRecordDict.at("fx/spin.anim"), record) << "no renewed record";
}

TEST_F(DynamicAnimationTest, AnObjectWithoutAPlayerGetsOneAndKeepsIt) {
    auto* object = engine::GameObject::Create("chest");
    ASSERT_EQ(object->GetComponent<Animation>(), nullptr);
    EXPECT_EQ(dyn.PlayAnimation03(object, "fx/open.anim", false), loader->assets["fx/open.anim"]);
    Animation* animation = object->GetComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->IsPlaying("fx/open.anim"));

    EXPECT_FLOAT_EQ(dyn.PlayAnimation05(object, "fx/spin.anim", true), 2.0f);
    // The second play finds the player added by the first one and does not add another.
    EXPECT_EQ(object->GetComponents<Animation>().size(), 1u);
    EXPECT_TRUE(animation->IsPlaying("fx/spin.anim"));
    // Starting spin stops open, though both clips stay with the same player.
    EXPECT_FALSE(animation->IsPlaying("fx/open.anim"));
}

TEST_F(DynamicAnimationTest, NothingPlaysWithoutAComponentOrAClip) {
    Animation* animation = NewPlayer();
    EXPECT_EQ(dyn.PlayAnimation02(nullptr, "fx/open.anim", false), nullptr);
    EXPECT_EQ(dyn.PlayAnimation03(nullptr, "fx/open.anim", false), nullptr);
    EXPECT_FLOAT_EQ(dyn.PlayAnimation04(animation, "fx/missing.anim", false), 0);
    // The text asset loads but is no clip, so the result is the same 0 as for a missing path.
    EXPECT_FLOAT_EQ(dyn.PlayAnimation05(animation->gameObject(), "fx/text.txt", false), 0) << "an asset of another kind";
    dyn.PlayAnimation00(animation, nullptr, "none", false);
    EXPECT_EQ(animation->GetClipCount(), 0);
    EXPECT_TRUE(dyn.mTimeRecordDict.empty()) << "a path without a clip records nothing";
    EXPECT_TRUE(dyn.mClipDict.empty());
}

TEST_F(DynamicAnimationTest, PreloadsAddWithoutPlayingAndNeverReplaceAState) {
    Animation* animation = NewPlayer();
    // By path, the clip is fetched and gets a time record; a clip handed over directly, as below,
    // is added under its name without one, so the sweep knows nothing of it.
    dyn.PreloadAnimation(animation, "fx/open.anim");
    const auto own = std::make_shared<AnimationClip>("own", 3.0f, 30.0f, false);
    dyn.PreloadAnimation(animation, own, "own");
    ASSERT_EQ(animation->GetClipCount(), 2);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_TRUE(dyn.mTimeRecordDict.contains("fx/open.anim"));
    EXPECT_FALSE(dyn.mTimeRecordDict.contains("own"));

    const float record = dyn.mTimeRecordDict.at("fx/open.anim");
    // Moves the clock on, so a renewed record would differ from the saved one.
    RunFrames(10);
    dyn.PreloadAnimation(animation, "fx/open.anim");
    // The name is taken, so this clip is dropped and the first one stays in the state.
    dyn.PreloadAnimation(animation, std::make_shared<AnimationClip>("other", 1.0f, 30.0f, false), "own");
    // Without a player nothing is fetched, hence no record for spin below.
    dyn.PreloadAnimation(nullptr, "fx/spin.anim");
    EXPECT_FLOAT_EQ(dyn.mTimeRecordDict.at("fx/open.anim"), record) << "an existing state fetches nothing";
    EXPECT_EQ(animation->GetState("own")->clip, own);
    EXPECT_FALSE(dyn.mTimeRecordDict.contains("fx/spin.anim"));
}

TEST_F(DynamicAnimationTest, SetSpeedReachesEveryState) {
    Animation* animation = NewPlayer();
    dyn.PreloadAnimation(animation, "fx/open.anim");
    dyn.PlayAnimation02(animation, "fx/spin.anim", true);
    // One state is only preloaded and the other is playing; both take the speed.
    dyn.SetSpeed(animation, 2.5f);
    for (const auto& state : animation->states()) EXPECT_FLOAT_EQ(state.speed, 2.5f) << state.name;
    RunFrames(6);
    // 6 frames of 1/60 s at speed 2.5 move the state by 0.25 s.
    EXPECT_NEAR(animation->GetState("fx/spin.anim")->time, 6 * kFrame * 2.5f, 1e-4f);
    dyn.SetSpeed(nullptr, 1);
}

TEST_F(DynamicAnimationTest, TheSweepRunsAtTheFirstTickPastOneHundredEightySeconds) {
    Animation* animation = NewPlayer();
    dyn.PlayAnimation02(animation, "fx/open.anim", false);
    // 200 frames are about 3.33 s, which puts the record at 1.5 s about 1.83 s in the past.
    RunFrames(200);  // the record (fetch + 1.5 s) is more than 1 s past
    // Two clocks are at work: the seconds passed to Tick decide when a sweep runs, and engine time
    // decides which paths it releases. These calls move only the first.
    dyn.Tick(90);
    dyn.Tick(90);
    EXPECT_FLOAT_EQ(dyn.mElapsedTime, 180) << "exactly 180 s is not above it";
    EXPECT_TRUE(dyn.mClipDict.contains("fx/open.anim"));
    // One more frame brings the sum above 180, so the sweep runs and the sum starts again from 0.
    dyn.Tick(kFrame);
    EXPECT_FLOAT_EQ(dyn.mElapsedTime, 0);
    EXPECT_FALSE(dyn.mClipDict.contains("fx/open.anim"));
    EXPECT_TRUE(dyn.mTimeRecordDict.empty());
    EXPECT_TRUE(Released("fx/open.anim"));
}

TEST_F(DynamicAnimationTest, APathGoesOnlyOnceItsRecordIsMoreThanOneSecondOldWhileThePlayerKeepsTheClip) {
    Animation* animation = NewPlayer();
    const float fetchedAt = Now();
    const auto clip = dyn.PlayAnimation02(animation, "fx/spin.anim", true);
    // The record is the fetch + 2 s + 1 s; the path may go once the clock is past the fetch + 4 s.
    RunFrames(239);
    ASSERT_LT(Now() - fetchedAt, 4.0f);
    // More than 180 in one call forces a sweep at once; it finds the record less than a second old
    // and leaves the path alone.
    dyn.Tick(181);
    EXPECT_TRUE(dyn.mClipDict.contains("fx/spin.anim"));
    EXPECT_FALSE(Released("fx/spin.anim"));

    // Two frames give 241 in all, about 4.02 s; 240 would land on the limit itself, where rounding
    // could decide.
    RunFrames(2);
    // The earlier sweep reset the sum, so it takes the full 181 again.
    dyn.Tick(181);
    EXPECT_FALSE(dyn.mClipDict.contains("fx/spin.anim"));
    EXPECT_FALSE(dyn.mTimeRecordDict.contains("fx/spin.anim"));
    EXPECT_TRUE(Released("fx/spin.anim"));
    // The sweep drops the helper's and the cache's hold on the path, not the player's state, which
    // has its own reference to the clip.
    EXPECT_TRUE(animation->IsPlaying("fx/spin.anim")) << "the player still plays its clip by name";
    EXPECT_EQ(animation->GetState("fx/spin.anim")->clip, clip);

    // The same player replays without a fetch; another one fetches the path again.
    dyn.PlayAnimation02(animation, "fx/spin.anim", true);
    EXPECT_FALSE(dyn.mClipDict.contains("fx/spin.anim"));
    // The new player has no state of that name, so the path is fetched, and its cache entry is no
    // longer marked as unloading.
    dyn.PlayAnimation02(NewPlayer("other"), "fx/spin.anim", true);
    EXPECT_TRUE(dyn.mClipDict.contains("fx/spin.anim"));
    EXPECT_FALSE(Released("fx/spin.anim"));
}

TEST_F(DynamicAnimationTest, TheInstanceIsMadeOnFirstUseAndTicksFromTheTickList) {
    // The instance lasts for the whole process; once it exists, neither its creation nor its entry
    // in the tick list can be observed, so the test is skipped.
    if (Qolibs::TickedSingleton<DynamicAnimation>::Existing()) GTEST_SKIP() << "made by an earlier test of this process";
    auto* launch = engine::GameObject::Create("[LAUNCH]");
    // The loop has to be in place before the first Instance call, since the new instance joins its
    // update list.
    Qolibs::LoopBehaviour::SetupInstance(launch->AddComponent<Qolibs::LoopBehaviour>());
    const int before = Qolibs::LoopBehaviour::Instance()->GetUpdateCount();
    DynamicAnimation* instance = DynamicAnimation::Instance();
    EXPECT_EQ(DynamicAnimation::Instance(), instance);
    // Instance has been called twice by now, yet the list has grown by one.
    EXPECT_EQ(Qolibs::LoopBehaviour::Instance()->GetUpdateCount(), before + 1);
    RunFrames(3);
    // Nobody calls Tick here: three frames of the loop add up to 0.05 s.
    EXPECT_NEAR(instance->mElapsedTime, 3 * kFrame, 1e-5f);
}

}  // namespace
