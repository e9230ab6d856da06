// The small behaviours: click effects timed by their entry clip, colour copies, toggle images,
// the invisible click catcher and the gyroscope parallax.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/PointerFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "engine/tween/TweenManager.h"
#include "ui/behaviour/EffectBtn.h"
#include "ui/behaviour/EffectScript.h"
#include "ui/behaviour/GyroscopeTool.h"
#include "ui/behaviour/RaycastEmptyEvent.h"
#include "ui/behaviour/TotggleUtil.h"
#include "ui/image/AutoRefImage.h"
#include "ui/support/UiAssets.h"

namespace Qolibs {
namespace {

class SmallBehavioursTest : public engine::testing::PointerFixture {
protected:
    static std::shared_ptr<engine::AnimatorController> Controller(const std::string& clip, float length) {
        return engine::AnimatorController::FromJson(
            "fx", R"({"clips": [{"name": ")" + clip + R"(", "length": )" + std::to_string(length) +
                      R"(}], "layers": [{"name": "Base", "states": [{"name": "Enter", "clip": ")" + clip + R"("}]}]})");
    }
    static int Children(engine::GameObject* object) { return object->transform().childCount(); }
};

TEST_F(SmallBehavioursTest, AnimatorLengthIsTheNamedClipsOrZero) {
    engine::GameObject* object = engine::GameObject::Create("fx");
    auto* animator = object->AddComponent<engine::Animator>();
    EXPECT_EQ(EffectBtn::GetAnimatorLength(nullptr, EffectBtn::kEnterClip), 0);
    EXPECT_EQ(EffectBtn::GetAnimatorLength(animator, EffectBtn::kEnterClip), 0);
    animator->SetRuntimeAnimatorController(Controller("other", 2));
    EXPECT_EQ(EffectBtn::GetAnimatorLength(animator, EffectBtn::kEnterClip), 0);
    animator->SetRuntimeAnimatorController(Controller(EffectBtn::kEnterClip, 0.5f));
    EXPECT_EQ(EffectBtn::GetAnimatorLength(animator, EffectBtn::kEnterClip), 0.5f);
}

TEST_F(SmallBehavioursTest, TimedDestroyComesAtTheEndOfTheFrameItFallsDue) {
    struct Case {
        float seconds;
        int framesAlive;
        int framesToGo;
    };
    // 0.5 s is 30 frames (give or take the rounding of the frame times); zero or less is a plain
    // destroy at the end of the frame.
    for (const Case& c : {Case{0.5f, 29, 2}, Case{0, 0, 1}, Case{-1, 0, 1}}) {
        SCOPED_TRACE(c.seconds);
        engine::GameObject* object = engine::GameObject::Create("timed");
        engine::Object::Destroy(object, c.seconds);
        RunFrames(c.framesAlive);
        EXPECT_EQ(engine::GameObject::Find("timed"), object);
        EXPECT_EQ(object->IsDestroyed(), c.seconds <= 0);
        RunFrames(c.framesToGo);
        EXPECT_EQ(engine::GameObject::Find("timed"), nullptr);
    }
}

TEST_F(SmallBehavioursTest, ClickEffectWithoutEntryClipGoesAtTheEndOfTheFrame) {
    engine::GameObject* effect = engine::GameObject::Create("click fx");
    engine::GameObject* button = engine::GameObject::Create("button");
    auto* effects = button->AddComponent<EffectBtn>();
    effects->setChildSceneObject(effect, nullptr);
    int downs = 0;
    effects->onDown().AddListener([&] { ++downs; });
    engine::PointerEventData press;
    effects->OnPointerDown(press);
    EXPECT_EQ(downs, 1);
    ASSERT_EQ(Children(button), 1);
    RunFrames(1);
    EXPECT_EQ(Children(button), 0);
}

TEST_F(SmallBehavioursTest, ClickEffectWithoutTemplateIsLoggedAndSkipped) {
    engine::testing::LogRecorder log;
    engine::GameObject* button = engine::GameObject::Create("button");
    auto* shown = engine::GameObject::Create("shown");
    auto* effects = button->AddComponent<EffectBtn>();
    effects->setChildSceneObject(nullptr, shown);
    effects->OnClick();
    RunFrames(1);
    // The shown effect moved under the button at start, and nothing else came.
    EXPECT_EQ(Children(button), 1);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
}

TEST_F(SmallBehavioursTest, ColourCopiesWriteOnlyWhenSomeImageDiffers) {
    engine::Image* reference = AddImage("reference", canvas->rectTransform(), {10, 10});
    reference->SetColor({0.2f, 0.4f, 0.6f, 1});
    auto* script = reference->gameObject()->AddComponent<EffectScript>();
    script->ReferenceImage = reference;
    // Within the tolerance, so nothing is written and the tiny difference stays.
    const engine::Color near{0.2f, 0.4f, 0.6f + 1e-6f, 1};
    for (const char* name : {"a", "b", "c"}) {
        engine::Image* image = AddImage(name, canvas->rectTransform(), {10, 10});
        image->SetColor(near);
        script->ImageList.emplace_back(image);
    }
    RunFrames(1);
    for (const auto& image : script->ImageList) EXPECT_EQ(image->color(), near);
    script->ImageList[1]->SetColor({1, 1, 1, 1});
    RunFrames(1);
    for (const auto& image : script->ImageList) EXPECT_EQ(image->color(), reference->color());
}

TEST_F(SmallBehavioursTest, EachToggleListenerSetsItsKeyInTheOrderAdded) {
    qotest::UiAssets assets;
    for (const char* key : {"a_on", "a_off", "b_on", "b_off"}) assets.Sprite(key, 8, 8);
    engine::GameObject* object = engine::GameObject::Create("toggle");
    object->AddComponent<engine::RectTransform>();
    auto* image = object->AddComponent<AutoRefImage>();
    auto* toggle = object->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(image);
    toggle->SetIsOn(false);
    TotggleUtil::ReOnValueChange(toggle, "a_on", "a_off", false);
    TotggleUtil::ReOnValueChange(toggle, "b_on", "b_off", false);
    toggle->SetIsOn(true);
    EXPECT_EQ(assets.Loads("a_on"), 1);
    EXPECT_EQ(assets.Loads("b_on"), 1);
    EXPECT_EQ(image->GetImgKey(), "b_on");
    toggle->SetIsOn(false);
    EXPECT_EQ(image->GetImgKey(), "b_off");
    EXPECT_EQ(assets.Loads("a_off"), 1);
}

TEST_F(SmallBehavioursTest, EmptyCatcherBuildsNoMeshYetIsHit) {
    engine::GameObject* object = engine::GameObject::Create("catcher");
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetParent(&canvas->rectTransform());
    rect->SetSizeDelta({200, 200});
    auto* catcher = object->AddComponent<RaycastEmptyEvent>();
    RunFrames(2);
    EXPECT_TRUE(catcher->canvasRenderer().mesh().vertices.empty());
    engine::PointerEventData data;
    data.position = {400, 300};
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::current()->RaycastAll(data, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.get(), object);
}

class GyroscopeToolTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Screen::SetSize(1920, 1080);
        element = engine::GameObject::Create("background");
        element->AddComponent<engine::RectTransform>()->SetSizeDelta({2400, 1200});
        gyro = element->AddComponent<GyroscopeTool>();
        gyro->SetSpeed(0.1f);
        // A tilt that would carry the element to x 300.
        engine::Input::gyro().SetAttitude(engine::Quaternion{300.0f / 220, 0, 0, 1});
    }
    float X() const { return element->transform().localPosition().x; }

    engine::GameObject* element = nullptr;
    GyroscopeTool* gyro = nullptr;
};

TEST_F(GyroscopeToolTest, APausedGameKeepsOneTweenWhileTheTiltStaysOrChanges) {
    RunFrames(96);
    ASSERT_TRUE(gyro->isStop);
    engine::Time::SetTimeScale(0);
    RunFrames(300);
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 1);
    // A new goal every paused frame replaces the tween rather than adding one.
    for (int frame = 0; frame < 100; ++frame) {
        engine::Input::gyro().SetAttitude(engine::Quaternion{static_cast<float>(frame % 50) / 220, 0, 0, 1});
        RunFrames(1);
    }
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 1);
    // Played again, the one tween carries the element to the last goal.
    engine::Time::SetTimeScale(1);
    RunFrames(10);
    EXPECT_NEAR(X(), 49, 0.01f);
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0);
}

TEST_F(GyroscopeToolTest, TiltIsClampedAndATouchStopsItUntilTheElementRestsAgain) {
    EXPECT_EQ(gyro->maxMoveX, 240);
    EXPECT_EQ(gyro->maxMoveY, 60);
    RunFrames(1);
    EXPECT_TRUE(engine::Input::gyro().enabled());
    RunFrames(95);
    EXPECT_TRUE(gyro->isStop);
    RunFrames(30);
    EXPECT_NEAR(X(), 240, 0.01f);
    EXPECT_EQ(gyro->XScope, 240);

    engine::Input::SetMouseButton(0, true);
    RunFrames(1);
    const float stopped = X();
    RunFrames(5);
    EXPECT_FALSE(gyro->isStop);
    EXPECT_EQ(X(), stopped);
    engine::Input::SetMouseButton(0, false);
    // Tilt mode returns only after 1.5 s without input and a frame at rest.
    RunFrames(88);
    EXPECT_FALSE(gyro->isStop);
    RunFrames(5);
    EXPECT_TRUE(gyro->isStop);
}

}  // namespace
}  // namespace Qolibs
