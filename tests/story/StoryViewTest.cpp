// The story views through their script names: the background fitted in each mode at a square
// and a wide view, the shake within its amplitude, character brightness and transparency on
// active material components only, the forwards of two views and of a disabled one, the editor
// listener, the model view's textures, and a template copy that keeps every field and reference.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/ObjectTemplate.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Screen.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "scene/ModelMaterials.h"
#include "story/bus/EStoryEvent.h"
#include "story/support/StoryScript.h"
#include "story/view/StoryBGComponent.h"
#include "story/view/StoryEditorListenerManager.h"
#include "story/view/StoryModelComponent.h"

namespace {
using EStory::EStoryEvent;
using Qolibs::StoryBGComponent;

// A camera at the origin looking 10 units away at the background, with a field of view of 90
// degrees: half the view's height at the background is 10.
constexpr const char* kStage = R"({"name": "Stage", "children": [
  {"name": "Cam", "position": [0, 1.5, 0], "components": [{"type": "Camera", "fields": {"fieldOfView": 90}}]},
  {"name": "BG", "position": [0, 1.5, 10], "components": [
    {"type": "StoryBGComponent", "fields": {"renderCamera": "Cam", "state": STATE, "texWeight": 2048, "texHeight": 880,
                                            "shake": 0.1, "timeCount": 2}},
    {"type": "StoryEditorListenerManager", "fields": {}}]},
  {"name": "Model", "components": [{"type": "StoryModelComponent", "fields": {"mRtCamera": "Cam", "mAlphaCamera": "Cam"}}]}]})";

// Gives each test a seeded random generator, a square screen and its own script environment, and
// builds the stage on request, since the tests differ in fit mode and in what must exist
// beforehand.
class StoryViewTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // A fixed seed repeats the same shake on each run, so the checks that the background
        // really moved do not depend on luck.
        engine::Random::InitState(11);
        engine::Screen::SetSize(1000, 1000);
    }
    // Puts the mode's number where the text says STATE, creates the objects and returns the
    // background view. The search is case sensitive, so the "state" key is left alone. The root is
    // called Stage, and that is why the scripts find the view as Stage/BG; stage keeps the root
    // for tests that copy it.
    StoryBGComponent* Stage(int state) {
        std::string text = kStage;
        text.replace(text.find("STATE"), 5, std::to_string(state));
        stage = engine::ObjectTemplate("stage.prefab", text).Instantiate();
        return engine::GameObject::Find("Stage/BG")->GetComponent<StoryBGComponent>();
    }
    static engine::Vector3 Scale(StoryBGComponent* view) { return view->transform().localScale(); }

    // Globals set by one Run stay for later Run and Eval calls in the same test, so bg can be
    // fetched once and used again.
    qotest::StoryScript lua;
    engine::GameObject* stage = nullptr;
};

// Each row builds a new stage with the given screen width and mode and compares the scale, then
// moves the picture and fits it once more through the script.
TEST_F(StoryViewTest, TheBackgroundFitsTheCameraInEachMode) {
    struct Fit {
        int screenWidth;
        StoryBGComponent::AdaptState state;
        float width, height;  // the fitted size before the 1.2 margin
    };
    // Half the width of a picture that fills the height: 10 * 2048 / 880 is about 23.3, so the
    // whole is about 46.5 wide. A square view is 20 wide, so Clamp keeps the full height there. At
    // 3000 the view is 60 wide, and Clamp fills the width with a height of about 25.8.
    const float picture = 10.0f * 2048 / 880;  // the height fills, the width follows
    const Fit fits[] = {
        {1000, StoryBGComponent::AdaptState::Full, 20, 20},
        {1000, StoryBGComponent::AdaptState::Height, 2 * picture, 20},
        {1000, StoryBGComponent::AdaptState::Weight, 20, 20 * 880.0f / 2048},
        {1000, StoryBGComponent::AdaptState::Clamp, 2 * picture, 20},  // wider than the view
        {3000, StoryBGComponent::AdaptState::Full, 60, 20},
        {3000, StoryBGComponent::AdaptState::Height, 2 * picture, 20},
        {3000, StoryBGComponent::AdaptState::Weight, 60, 60 * 880.0f / 2048},
        {3000, StoryBGComponent::AdaptState::Clamp, 60, 60 * 880.0f / 2048},  // the view is wider than 2048 : 880
    };
    for (const Fit& fit : fits) {
        SCOPED_TRACE(std::to_string(fit.screenWidth) + " mode " + std::to_string(static_cast<int>(fit.state)));
        // The stage of the previous row must go first, because the view is looked up by name and
        // the old one has the same path.
        engine::Scene::DestroyAll();
        // The size is set before the stage is built, since the view fits itself on creation and
        // nothing calls SetAdapt before the first check.
        engine::Screen::SetSize(fit.screenWidth, 1000);
        StoryBGComponent* view = Stage(static_cast<int>(fit.state));
        // The 1.2 margin applies to both sides, so Full on the square view gives 24 by 24. The
        // tolerance takes up float rounding.
        EXPECT_NEAR(Scale(view).x, fit.width * 1.2f, 1e-3);
        EXPECT_NEAR(Scale(view).y, fit.height * 1.2f, 1e-3);
        EXPECT_EQ(Scale(view).z, 1);
        // Fitted again by name after the picture moved: the height comes from the camera again.
        view->transform().SetLocalPosition({2, 7, 10});
        lua.Run(R"(StoryTest.Find("Stage/BG"):GetComponent("StoryBGComponent"):SetAdapt())");
        // From the moved position {2, 7, 10} the fit keeps x and z and replaces y = 7 with the
        // camera's height of 1.5. The result becomes the new origin of the shake.
        EXPECT_EQ(view->originPosition, (engine::Vector3{2, 1.5f, 10}));
        EXPECT_EQ(view->transform().localPosition(), view->originPosition);
    }
}

TEST_F(StoryViewTest, WithoutACameraTheFitWarnsAndLeavesTheBackground) {
    // The recorder has to exist before AddComponent, because the fit is tried at once and gives
    // its warning there.
    engine::testing::LogRecorder log;
    auto* object = engine::GameObject::Create("bare");
    object->transform().SetLocalScale({3, 4, 5});
    object->AddComponent<StoryBGComponent>();
    // The scale starts at uneven values, so any fit, even one to a default size, would show.
    EXPECT_EQ(object->transform().localScale(), (engine::Vector3{3, 4, 5}));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
}

// Two separate rules are checked: each offset stays within 0.1 * 2 = 0.2 on x and y with z
// untouched, and SetStart with false does not end the shake unless its amount is 0.
TEST_F(StoryViewTest, AShakeStaysWithinItsAmplitudeAndStopsOnlyAtZero) {
    StoryBGComponent* view = Stage(1);
    const engine::Vector3 origin = view->originPosition;
    lua.Run(R"(bg = StoryTest.Find("Stage/BG"):GetComponent("StoryBGComponent"); bg:SetStart(true, 0.1))");
    float widest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        const engine::Vector3 at = view->transform().localPosition();
        // The small extra allows for float rounding when the offset is added to the origin and
        // subtracted again.
        EXPECT_LE(std::abs(at.x - origin.x), 0.2f + 1e-6f);
        EXPECT_LE(std::abs(at.y - origin.y), 0.2f + 1e-6f);
        EXPECT_EQ(at.z, origin.z);
        widest = std::max({widest, std::abs(at.x - origin.x), std::abs(at.y - origin.y)});
    }
    // A shake of 0.1 without the factor timeCount could not go beyond 0.1, so passing that mark
    // shows that the factor is applied.
    EXPECT_GT(widest, 0.1f);  // the amplitude is shake times timeCount
    // GetX answers the position as shaken, not the origin, so only its range can be checked; z
    // does not shake and is compared exactly.
    EXPECT_LE(std::abs(lua.Eval<float>("bg:GetX()") - origin.x), 0.2f + 1e-6f);
    EXPECT_EQ(lua.Eval<float>("bg:GetZ()"), origin.z);

    lua.Run("bg:SetStart(false, 0.1)");
    // The call puts the background back at once, but the amount is still 0.1, so the next frame
    // moves it away again. Three frames after an amount of 0 it is still at its origin.
    EXPECT_EQ(view->transform().localPosition(), origin);
    RunFrames(1);
    EXPECT_NE(view->transform().localPosition(), origin);  // still shaking
    lua.Run("bg:SetStart(false, 0)");
    RunFrames(3);
    EXPECT_EQ(view->transform().localPosition(), origin);
    // isEnable stays true after the shake has stopped, so it does not tell whether the background
    // is moving.
    EXPECT_TRUE(lua.Eval<bool>("bg.isEnable"));
}

// The hidden object is an inactive child of the hero. Values set on the hero must reach its own
// materials and pass over the child's.
TEST_F(StoryViewTest, BrightnessAndTransparencyReachActiveMaterialComponentsOnly) {
    Stage(1);
    auto* hero = engine::GameObject::Create("hero");
    auto* hidden = engine::GameObject::Create("hidden");
    hidden->transform().SetParent(&hero->transform());
    auto shown = std::make_shared<engine::Material>("shown", "");
    auto unseen = std::make_shared<engine::Material>("unseen", "");
    hero->AddComponent<Qolibs::ModelMaterials>()->MaterialList = {shown};
    hidden->AddComponent<Qolibs::ModelMaterials>()->MaterialList = {unseen};
    hidden->SetActive(false);
    engine::GameObject::Create("holder");
    // Only index 1 has an object, so the call for index 3 must change nothing: the intensity stays
    // at 0.25 and does not become 0.75.
    lua.Run(R"(bg = StoryTest.Find("Stage/BG"):GetComponent("StoryBGComponent")
               model = StoryTest.Find("Stage/Model"):GetComponent("StoryModelComponent")
               bg:SetObjectDic(1, StoryTest.Find("hero"))
               bg:UpdateModelToPower(1, 0.25)
               bg:UpdateModelToPower(3, 0.75))");
    EXPECT_EQ(shown->GetFloat("_Global_Intensity"), 0.25f);
    EXPECT_EQ(unseen->GetFloat("_Global_Intensity"), 0.0f);
    lua.Run("bg:StartShowFunction(1, 0.99)");
    EXPECT_EQ(shown->GetFloat("_Transparency"), 0.99f);
    // The keyword follows the amount: 0.99 is below 1 and turns it on, while exactly 1 turns it
    // off again.
    EXPECT_TRUE(shown->IsKeywordEnabled("_SCREENDOOR_TRANSPARENCY"));
    lua.Run("bg:StartShowFunction(1, 1)");
    EXPECT_FALSE(shown->IsKeywordEnabled("_SCREENDOOR_TRANSPARENCY"));
    EXPECT_FALSE(unseen->IsKeywordEnabled("_SCREENDOOR_TRANSPARENCY"));

    engine::testing::LogRecorder log;
    // The model view keeps its own table of objects, so the hero is registered again here, under
    // index 2, before it can be addressed.
    lua.Run(R"(model:SetObjectDic(2, StoryTest.Find("hero")); model:UpdateModelToPower(2, 0.5); model:StartShowFunction(2, 0.5))");
    EXPECT_EQ(shown->GetFloat("_Global_Intensity"), 0.5f);
    EXPECT_TRUE(shown->IsKeywordEnabled("_SCREENDOOR_TRANSPARENCY"));
    // The recorder starts after the calls on the background view, so these two lines, an index and
    // an amount, come from the model view.
    EXPECT_EQ(log.Texts(engine::LogType::Log), (std::vector<std::string>{"2", "0.5"}));
    // Read from Lua, the table is indexed by the same number that was given to SetObjectDic.
    EXPECT_EQ(lua.Eval<std::string>("bg:GetObjectDic()[1].name"), "hero");
}

TEST_F(StoryViewTest, ViewsForwardTheBusToTheirCallbacksWhileEnabled) {
    StoryBGComponent* first = Stage(1);
    auto* second = engine::GameObject::Create("second")->AddComponent<StoryBGComponent>();
    // Both views get the same five callbacks, which write into one shared list, so the test sees
    // who heard what and in which order. The method names, such as SetSartEvent and SetEndEvnet,
    // are the ones scripts call and must be spelled like this.
    lua.Run(R"(heard = {}
        local function listen(view, who)
            view:SetSartEvent(function(t, path, cycle) heard[#heard + 1] = who .. " start " .. t .. " " .. path .. " " .. cycle end)
            view:SetEndEvnet(function(t, path) heard[#heard + 1] = who .. " end " .. t .. " " .. path end)
            view:SetPlayAniEvent(function(pos, name) heard[#heard + 1] = who .. " ani " .. pos .. " " .. name end)
            view:SetSartListEvent(function(list) heard[#heard + 1] = who .. " list " .. table.concat(list, ",") end)
            view:SetEndListEvnet(function(list) heard[#heard + 1] = who .. " list end " .. #list end)
        end
        listen(StoryTest.Find("Stage/BG"):GetComponent("StoryBGComponent"), "first")
        listen(StoryTest.Find("second"):GetComponent("StoryBGComponent"), "second"))");
    EStoryEvent::plotEventWillBePlayed().Invoke(3, "vo", 1);
    EStoryEvent::animationWillBePlayed().Invoke(2, "wave");
    // While disabled, the first view hears neither of the next two events. Its callbacks survive,
    // so it answers again once enabled.
    first->SetEnabled(false);
    EStoryEvent::plotEventFinished().Invoke(3, "vo");
    EStoryEvent::listEventWillBePlayed().Invoke({"5", "bg", "pic", "0.5"});
    first->SetEnabled(true);
    // The second view now answers before the first, the reverse of the opening events: enabling
    // puts a view at the end of the bus's order.
    EStoryEvent::listEventFinished().Invoke({"5", "bg", "pic"});
    // Section and paragraph events are not forwarded.
    EStoryEvent::dialogModeFinished().Invoke(1011, 0);
    EXPECT_EQ(lua.Eval<std::string>("table.concat(heard, '|')"),
              "first start 3 vo 1|second start 3 vo 1|first ani 2 wave|second ani 2 wave|second end 3 vo|"
              "second list 5,bg,pic,0.5|second list end 3|first list end 3");
    // A callback cleared by nil forwards nothing; one that fails is logged and the other view still hears.
    engine::testing::LogRecorder log;
    // Only one callback changes on each view and the others stay set: the second view still
    // reports the start event, and the first still reports the animation.
    lua.Run(R"(heard = {}
        StoryTest.Find("Stage/BG"):GetComponent("StoryBGComponent"):SetSartEvent(nil)
        StoryTest.Find("second"):GetComponent("StoryBGComponent"):SetPlayAniEvent(function() error("broken") end))");
    EStoryEvent::plotEventWillBePlayed().Invoke(3, "vo", 2);
    EStoryEvent::animationWillBePlayed().Invoke(1, "bow");
    EXPECT_EQ(lua.Eval<std::string>("table.concat(heard, '|')"), "second start 3 vo 2|first ani 1 bow");
    // The error is caught per callback and logged once as an exception, so Invoke returns normally
    // and the test can go on.
    EXPECT_EQ(log.Count(engine::LogType::Exception), 1u);
    // The view is destroyed with its failing callback still set. The last Invoke has to run with
    // that view gone and only the first one listening.
    engine::Object::DestroyImmediate(second->gameObject());
    EStoryEvent::animationWillBePlayed().Invoke(1, "run");
}

TEST_F(StoryViewTest, TheEditorListenerAndTheModelViewsTextures) {
    Stage(1);
    lua.Run(R"(calls = {}
        listener = StoryTest.Find("Stage/BG"):GetComponent("StoryEditorListenerManager")
        listener:SetLuaCallAction(function(storyId, id) calls[#calls + 1] = storyId .. ":" .. id end))");
    EStoryEvent::playDialogsEvent().Invoke(1011, 3);
    // Disabling the component cuts it off from the bus, so the second call with id 4 leaves no
    // entry.
    engine::GameObject::Find("Stage/BG")->GetComponent<Qolibs::StoryEditorListenerManager>()->SetEnabled(false);
    EStoryEvent::playDialogsEvent().Invoke(1011, 4);
    EXPECT_EQ(lua.Eval<std::string>("table.concat(calls, ',')"), "1011:3");

    auto* model = engine::GameObject::Find("Stage/Model")->GetComponent<Qolibs::StoryModelComponent>();
    // The name "Cam" in the template becomes a reference to that object's Camera component, and
    // the pointers are compared to prove it.
    EXPECT_EQ(model->mRtCamera.get(), engine::GameObject::Find("Stage/Cam")->GetComponent<engine::Camera>());
    model->mRT = std::make_shared<engine::RenderTexture>(64, 64, 0);
    model->mAlphaRT = std::make_shared<engine::RenderTexture>(64, 64, 0);
    auto material = std::make_shared<engine::Material>("story", "");
    // SetMaterial hands the two render textures to the material, so they must be in place before
    // the call.
    model->SetMaterial(material);
    EXPECT_EQ(material->GetTexture("_MainTex"), model->mRT);
    EXPECT_EQ(material->GetTexture("_MaskTex"), model->mAlphaRT);
}

// Capturing the stage and capturing its copy must give equal JSON, so a field left out when
// copying shows as a difference.
TEST_F(StoryViewTest, ATemplateCopyKeepsEveryFieldAndReference) {
    Stage(3);
    const nlohmann::json captured = engine::ObjectTemplate::Capture(*stage);
    // The positions follow the stage's text: child 0 is Cam, child 1 is BG, and the view is BG's
    // first component. Reordering the text means changing these numbers, here and at the end.
    const auto& bg = captured.at("children").at(1).at("components").at(0).at("fields");
    EXPECT_EQ(bg.at("renderCamera"), "Cam");
    EXPECT_EQ(bg.at("state"), 3);
    EXPECT_EQ(bg.at("timeCount"), 2);
    engine::GameObject* copy = engine::Object::Instantiate(stage);
    ASSERT_NE(copy, nullptr);
    copy->SetName(stage->name());
    EXPECT_EQ(engine::ObjectTemplate::Capture(*copy), captured);
    auto* copiedView = copy->transform().GetChild(1)->gameObject()->GetComponent<StoryBGComponent>();
    // The copy's view must point to the copy's own camera. The captures cannot show this, because
    // both write the reference as "Cam" whichever stage it leads to.
    EXPECT_EQ(copiedView->renderCamera.get(), copy->transform().GetChild(0)->gameObject()->GetComponent<engine::Camera>());
}

TEST_F(StoryViewTest, TheFitModesAreAScriptEnumeration) {
    StoryBGComponent* view = Stage(1);
    EXPECT_EQ(lua.Eval<int>("Qolibs.StoryBGComponent.AdaptState.Clamp"), 3);
    // A script may set the mode by its name as text or, as below, by the enumeration's value.
    // Reading it back gives a number, 0 for Full.
    lua.Run(R"(bg = StoryTest.Find("Stage/BG"):GetComponent("StoryBGComponent"); bg.state = "Weight")");
    EXPECT_EQ(view->state, StoryBGComponent::AdaptState::Weight);
    lua.Run("bg.state = Qolibs.StoryBGComponent.AdaptState.Full");
    EXPECT_EQ(lua.Eval<int>("bg.state"), 0);
    EXPECT_EQ(lua.Eval<float>("bg.texWeight"), 2048);
    EXPECT_TRUE(lua.Eval<bool>("bg.renderCamera ~= nil"));
}

}  // namespace
