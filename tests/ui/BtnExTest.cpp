// The extended button under injected pointer input: press feedback, click on release, long
// press, the grayed look and the events the scripts read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/PointerFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/BtnEx.h"
#include "ui/MatUtil.h"

namespace Qolibs {
namespace {

using Events = std::vector<std::string>;

// Each test gets a 200 by 100 button whose six events append short names to heard, so one
// comparison checks both which events fired and their order.
class BtnExTest : public engine::testing::PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        image = AddImage("button", canvas->rectTransform(), {200, 100});
        button = image->gameObject()->AddComponent<BtnEx>();
        // Each pair holds a pointer to the accessor that returns an event. The name is copied into
        // the listener because the loop's binding ends with each pass.
        for (auto [name, event] : {std::pair{"down", &BtnEx::onDown}, std::pair{"up", &BtnEx::OnUp},
                                   std::pair{"enter", &BtnEx::OnEnter}, std::pair{"exit", &BtnEx::OnExit},
                                   std::pair{"click", &BtnEx::OnClick}, std::pair{"long", &BtnEx::OnLongPress}}) {
            (button->*event)().AddListener([this, name = std::string(name)] { heard.push_back(name); });
        }
        MatUtil::SetUIGrayMat(std::make_shared<engine::Material>("UIGray", ""));
        // Graphics take raycasts once a canvas update has drawn them.
        RunFrames(1);
    }
    void TearDown() override {
        // The platform setting and the gray material are static state, so both are put back before
        // the next test.
        engine::Application::Configure({});
        MatUtil::mUiGrayMat.reset();
        PointerFixture::TearDown();
    }

    // The text is parented under the button so that graying, which walks the button's children,
    // can reach it.
    engine::Text* AddText(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<engine::RectTransform>()->SetParent(&button->transform());
        return object->AddComponent<engine::Text>();
    }

    engine::Image* image = nullptr;
    BtnEx* button = nullptr;
    Events heard;
    // A pointer at inside must hit the button and one at outside must miss it.
    const engine::Vector2 inside{400, 300};
    const engine::Vector2 outside{20, 20};
};

TEST_F(BtnExTest, ScaleFeedbackShrinksOnPressAndGivesTheScaleBackOnRelease) {
    Pointer(inside, true);
    EXPECT_EQ(button->transform().localScale(), (engine::Vector3{0.9f, 0.9f, 0.9f}));
    // A second press while pressed, and a changed factor, do not drift.
    engine::PointerEventData data;
    // If the second press took the current 0.9 as the resting scale, the release would restore 0.9
    // instead of 1.
    button->scaleSize = 0.5f;
    button->OnPointerDown(data);
    Pointer(inside, false);
    EXPECT_EQ(button->transform().localScale(), (engine::Vector3{1, 1, 1}));
    button->OnPointerUp(data);
    EXPECT_EQ(button->transform().localScale(), (engine::Vector3{1, 1, 1}));
    // The direct calls raise events too: OnPointerDown adds the second "down", and OnPointerUp
    // adds the last "up" and "click", so the click comes from the release handler itself.
    EXPECT_EQ(heard, (Events{"enter", "down", "down", "up", "click", "up", "click"}));
}

TEST_F(BtnExTest, DarkenFeedbackColoursEveryImageUnlessGrayed) {
    button->tweenType = BtnTweenType::Darken;
    // A colour other than white shows that the release restores the saved colour and not a
    // default.
    image->SetColor({1, 0.8f, 0.6f, 1});
    Pointer(inside, true);
    EXPECT_EQ(image->color(), button->pressColor);
    Pointer(inside, false);
    EXPECT_EQ(image->color(), (engine::Color{1, 0.8f, 0.6f, 1}));

    // The gray look comes from the material, so a press while grayed must leave the colour alone.
    button->SetGrayed(true);
    Pointer(inside, true);
    EXPECT_EQ(image->color(), (engine::Color{1, 0.8f, 0.6f, 1}));
    Pointer(inside, false);
    EXPECT_EQ(image->color(), (engine::Color{1, 0.8f, 0.6f, 1}));
    EXPECT_EQ(image->material(), MatUtil::mUiGrayMat);
}

TEST_F(BtnExTest, AHeldPressGivesOneLongPressAndTheReleaseStillClicks) {
    button->LongPressEnable = true;
    button->LongPressStandardTime = 0.5f;
    Pointer(inside, true);
    // The 0.5 s threshold is reached after about 30 frames. The frames left over would add more
    // "long" entries if the event fired on every frame past it.
    RunFrames(36);  // 0.6 s at a fixed 1/60 s a frame
    Pointer(inside, false);
    EXPECT_EQ(heard, (Events{"enter", "down", "long", "up", "click"}));
}

TEST_F(BtnExTest, ReleasingOutsideClicksOnlyOnAMobilePlatform) {
    for (auto platform : {engine::RuntimePlatform::Desktop, engine::RuntimePlatform::Android}) {
        SCOPED_TRACE(static_cast<int>(platform));
        engine::ApplicationConfig config;
        config.platform = platform;
        engine::Application::Configure(config);
        // The listeners stay attached across both passes, so the first platform's events must be
        // dropped.
        heard.clear();
        Pointer(inside, true);
        // Moving off while held gives "exit", yet the later release still reaches the button as
        // "up". Only the click depends on the platform.
        Pointer(outside, true);
        Pointer(outside, false);
        const Events expected = platform == engine::RuntimePlatform::Desktop
                                    ? Events{"enter", "down", "exit", "up"}
                                    : Events{"enter", "down", "exit", "up", "click"};
        EXPECT_EQ(heard, expected);
    }
}

TEST_F(BtnExTest, ASoundIdLogsTheSoundMessageOnEveryPress) {
    engine::testing::LogRecorder log;
    button->soundID = 3;
    for (int i = 0; i < 2; ++i) {
        Pointer(inside, true);
        Pointer(inside, false);
    }
    const std::vector<std::string> errors = log.Texts(engine::LogType::Error);
    // This must stop the test on a mismatch, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("处理音效逻辑"), std::string::npos);
}

TEST_F(BtnExTest, GrayingCollectsAgainAfterTheDataIsCleared) {
    engine::Text* first = AddText("first");
    first->SetColor({1, 1, 1, 1});
    button->SetBtnNormalToGrayed();
    EXPECT_EQ(first->color(), button->TextGrayedColor);
    // Added after the first graying has collected its graphics, so the second call leaves it
    // green. Clearing the data makes the third call collect again and gray it.
    engine::Text* later = AddText("later");
    later->SetColor({0, 1, 0, 1});
    later->gameObject()->SetActive(false);  // inactive children are walked too
    button->SetBtnNormalToGrayed();
    EXPECT_EQ(later->color(), (engine::Color{0, 1, 0, 1}));
    button->ClearBtnGrayData();
    button->SetBtnNormalToGrayed();
    EXPECT_EQ(later->color(), button->TextGrayedColor);
    // Ungraying gives back the green saved by the second collection and returns the image to the
    // default material.
    button->SetGrayed(false);
    EXPECT_EQ(later->color(), (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(image->material(), engine::Graphic::defaultGraphicMaterial());
    EXPECT_FALSE(button->IsGrayed);
}

TEST_F(BtnExTest, EachEventIsMadeOnceAndKept) {
    // Addresses are compared because an event rebuilt on each call would lose the listeners added
    // earlier.
    EXPECT_EQ(&button->OnClick(), &button->OnClick());
    EXPECT_NE(&button->OnClick(), &button->OnUp());
}

}  // namespace
}  // namespace Qolibs
