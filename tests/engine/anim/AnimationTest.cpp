// The legacy clip player in fixed-step frames: states by name and in order, time by scaled frame
// time × speed, each wrap mode's end, automatic play at start, and its template entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/assets/ComponentFactory.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"

namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::WrapMode;

// Seconds in one frame: RunFrames(30) moves the clock by 0.5 s.
constexpr float kFrame = 1.0f / 60;

std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop = false) {
    return std::make_shared<AnimationClip>(name, length, 30.0f, loop);
}

class AnimationTest : public engine::testing::SceneFixture {
protected:
    // Automatic play is switched off, because the first frame would otherwise start the first clip
    // by itself and blur what a test's own Play call did.
    Animation* Player() {
        auto* animation = engine::GameObject::Create("prop")->AddComponent<Animation>();
        animation->SetPlayAutomatically(false);
        return animation;
    }
};

// States are found by the name given as AddClip's second argument, not by the clip's own name: the
// clip "open" is reached as "fx/open.anim".
TEST_F(AnimationTest, StatesKeepTheirOrderAndANameAddedAgainTakesTheNewClip) {
    Animation* animation = Player();
    animation->AddClip(Clip("open", 1), "fx/open.anim");
    animation->AddClip(Clip("idle", 2, true), "idle");
    // A null clip is ignored and leaves no state behind, so GetState finds nothing under this name
    // later.
    animation->AddClip(nullptr, "nothing");
    // Changed before the name is added again, to show that the second AddClip swaps the clip and
    // does not build a fresh state.
    animation->GetState("fx/open.anim")->speed = 2;
    animation->AddClip(Clip("open2", 3), "fx/open.anim");

    // Four calls leave two states: the null clip made none and the repeated name reused the first
    // one in its place.
    ASSERT_EQ(animation->GetClipCount(), 2);
    EXPECT_EQ(animation->states()[0].name, "fx/open.anim");
    EXPECT_EQ(animation->states()[1].name, "idle");
    const engine::AnimationState* open = animation->GetState("fx/open.anim");
    EXPECT_EQ(open->clip->name(), "open2");
    EXPECT_FLOAT_EQ(open->length(), 3);
    EXPECT_FLOAT_EQ(open->speed, 2) << "the state keeps its values";
    EXPECT_EQ(animation->GetState("nothing"), nullptr);
}

TEST_F(AnimationTest, PlayStartsOneStateAndStopsTheOthers) {
    Animation* animation = Player();
    animation->AddClip(Clip("a", 10, true), "a");
    animation->AddClip(Clip("b", 10, true), "b");
    EXPECT_FALSE(animation->Play("unknown"));
    EXPECT_FALSE(animation->isPlaying());

    ASSERT_TRUE(animation->Play("a"));
    RunFrames(30);
    EXPECT_NEAR(animation->GetState("a")->time, 0.5f, 1e-4f);
    // No frame runs between this call and the checks, so "a" is stopped and rewound inside Play
    // itself.
    ASSERT_TRUE(animation->Play("b"));
    EXPECT_FALSE(animation->IsPlaying("a"));
    EXPECT_FLOAT_EQ(animation->GetState("a")->time, 0) << "a stopped state goes back to the start";
    EXPECT_TRUE(animation->IsPlaying("b"));
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(AnimationTest, TimeMovesByScaledFrameTimeTimesTheStateSpeed) {
    Animation* animation = Player();
    animation->AddClip(Clip("walk", 100, true), "walk");
    animation->GetState("walk")->speed = 1.5f;
    animation->Play("walk");
    engine::Time::SetTimeScale(0.5f);
    RunFrames(60);
    // 60 frames are 1 s; halved by the time scale and multiplied by 1.5 this gives 0.75 s.
    EXPECT_NEAR(animation->GetState("walk")->time, 60 * kFrame * 0.5f * 1.5f, 1e-4f);

    animation->gameObject()->SetActive(false);
    RunFrames(10);
    EXPECT_NEAR(animation->GetState("walk")->time, 0.75f, 1e-4f) << "an inactive object does not animate";
}

// Each case plays a 1 s clip for 90 frames (1.5 s) and reads where the state stands.
TEST_F(AnimationTest, EachWrapModeEndsTheClipItsOwnWay) {
    // The state's mode is asked first, then the component's, then the clip's loop flag; Default
    // hands the choice on to the next. A looping state's time is not folded back into the clip,
    // hence 1.5 and not 0.5, while ClampForever stays playing at the clip's length of 1.
    const struct {
        const char* what;
        bool clipLoops;
        WrapMode component;
        WrapMode state;
        bool playing;
        float time;
    } cases[] = {
        {"a clip that does not loop stops and rewinds", false, WrapMode::Default, WrapMode::Default, false, 0},
        {"a looping clip goes on", true, WrapMode::Default, WrapMode::Default, true, 1.5f},
        {"the component's Loop overrides the clip", false, WrapMode::Loop, WrapMode::Default, true, 1.5f},
        {"the component's Once overrides a looping clip", true, WrapMode::Once, WrapMode::Default, false, 0},
        {"the state's own mode comes first", false, WrapMode::Loop, WrapMode::Once, false, 0},
        {"ClampForever holds the last instant", false, WrapMode::Default, WrapMode::ClampForever, true, 1},
    };
    for (const auto& c : cases) {
        Animation* animation = Player();
        animation->SetWrapMode(c.component);
        animation->AddClip(Clip("clip", 1, c.clipLoops), "clip");
        animation->GetState("clip")->wrapMode = c.state;
        animation->Play("clip");
        RunFrames(90);
        EXPECT_EQ(animation->isPlaying(), c.playing) << c.what;
        EXPECT_NEAR(animation->GetState("clip")->time, c.time, 1e-4f) << c.what;
    }
}

TEST_F(AnimationTest, AutomaticPlayStartsTheFirstClipAtStart) {
    for (const bool automatic : {true, false}) {
        auto* animation = engine::GameObject::Create("prop")->AddComponent<Animation>();
        // Set before the first frame runs, which is where automatic play looks at the flag and the
        // clips.
        animation->SetPlayAutomatically(automatic);
        animation->AddClip(Clip("first", 5), "first");
        animation->AddClip(Clip("second", 5), "second");
        RunFrames(1);
        EXPECT_EQ(animation->IsPlaying("first"), automatic);
        EXPECT_FALSE(animation->IsPlaying("second"));
    }
}

TEST_F(AnimationTest, TemplatesAddThePlayerWithItsClipsAndTheDirector) {
    const auto open = Clip("open", 1);
    // The lambda holds its own share of the clip and answers null for any other path, which is how
    // the missing file is acted out.
    engine::TemplateAssets::SetResolver([open](const std::string& path) -> engine::AssetPtr {
        return path == "fx/open.anim" ? open : nullptr;
    });
    auto* object = engine::GameObject::Create("door");
    auto& factory = engine::ComponentFactory::Instance();
    engine::ComponentFactory::Instance().Register<Animation>("Animation");
    engine::ComponentFactory::Instance().Register<engine::PlayableDirector>("PlayableDirector");
    // The unresolved path is skipped without failing the whole component, so one clip remains;
    // wrapMode 2 is read as WrapMode::Loop.
    ASSERT_TRUE(factory.Add(*object, "Animation",
                            {{"clips", {"fx/open.anim", "fx/missing.anim"}}, {"playAutomatically", false}, {"wrapMode", 2}}));
    ASSERT_TRUE(factory.Add(*object, "PlayableDirector", nlohmann::json::object()));
    // The resolver is static, so it is cleared to keep it out of later tests.
    engine::TemplateAssets::SetResolver(nullptr);

    const auto* animation = object->GetComponent<Animation>();
    ASSERT_NE(animation, nullptr);
    EXPECT_FALSE(animation->playAutomatically());
    EXPECT_EQ(animation->wrapMode(), WrapMode::Loop);
    ASSERT_EQ(animation->GetClipCount(), 1);
    // Here the state takes the clip's own name, not the path it was loaded from.
    EXPECT_EQ(animation->states()[0].name, "open");
    EXPECT_NE(object->GetComponent<engine::PlayableDirector>(), nullptr);
}

}  // namespace
