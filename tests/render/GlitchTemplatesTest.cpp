// The glitch, afterimage and motion components as content places them: read from a template with
// their fields and references, and kept whole by a copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/ObjectTemplate.h"
#include "engine/lua/LuaMaterial.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiTemplateTypes.h"
#include "render/GetRT.h"
#include "render/GhostShadow.h"
#include "render/GlitchDigitalStripe.h"
#include "render/GlitchFullMatCtr.h"
#include "render/MotionEffectScript.h"
#include "render/lua/wrap_render.h"

namespace Qolibs {
namespace {

using engine::GameObject;

std::string GlitchTemplate() {
    // The path is built from this source file's own location, so the prefab has to stay at that
    // place relative to it. If the file can't be opened the result is an empty string, which the
    // test checks for before parsing.
    const auto path = std::filesystem::path(__FILE__).parent_path() / "../lua/prefabs/fx_glitch/glitch.prefab";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GlitchTemplatesTest : public engine::testing::SceneFixture {
protected:
    // The component types have to be registered before a template naming them is instantiated, so
    // this is done here rather than in the test body.
    void SetUp() override {
        SceneFixture::SetUp();
        RegisterRenderLua();
        // The renderers' and the interface's factory entries, which the client's start-up makes.
        engine::LuaMaterial::Register();
        engine::UiTemplateTypes::Register();
    }
};

TEST_F(GlitchTemplatesTest, TheComponentsComeFromATemplateWithTheirFieldsAndSurviveACopy) {
    const std::string text = GlitchTemplate();
    ASSERT_FALSE(text.empty());
    // The recorder has to exist before Instantiate, since messages about fields that could not be
    // read come up while the template is being built.
    engine::testing::LogRecorder log;
    GameObject* original = engine::ObjectTemplate("glitch.prefab", text).Instantiate();
    ASSERT_NE(original, nullptr);
    // Paths start below the root and may go deeper, as in "Hero/Body". Looking objects up by path
    // gives the tests a second way to reach a component, independent of the references stored in
    // fields.
    const auto child = [original](const char* path) { return original->transform().Find(path)->gameObject(); };

    auto* ghost = child("Hero")->GetComponent<GhostShadow>();
    ASSERT_NE(ghost, nullptr);
    EXPECT_FLOAT_EQ(ghost->Duration, 0.5f);
    EXPECT_FLOAT_EQ(ghost->Interval, 0.2f);
    EXPECT_EQ(ghost->GhostColor, (engine::Color{0, 1, 1, 1}));
    EXPECT_FLOAT_EQ(ghost->Intension, 2);
    auto* motion = child("Hero")->GetComponent<MotionEffectScript>();
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->motionColor, (engine::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(motion->tweenSpeed, 5);
    EXPECT_FLOAT_EQ(motion->maxMotion, 4);

    auto* controller = child("Controller")->GetComponent<GlitchFullMatCtr>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->m_AllTargetImgs.size(), 1u);
    // Comparing addresses shows that the reference led to the very component on "Icon" in this
    // instance, not merely to one of the right type.
    EXPECT_EQ(controller->m_AllTargetImgs[0].get(), child("Icon")->GetComponent<engine::Image>());
    EXPECT_FLOAT_EQ(controller->m_barHeight, 0.125f);
    EXPECT_EQ(controller->m_MainTex_Tiling, (engine::Vector2{2, 2}));
    EXPECT_FLOAT_EQ(controller->m_angle_Jitter, 30);

    auto* rt = child("View")->GetComponent<GetRT>();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->TargetCam.get(), child("Capture")->GetComponent<engine::Camera>());
    // This field refers to a transform instead of a component added to the object, so it is
    // compared with the address of the object's own transform.
    EXPECT_EQ(rt->targetScreenTrans.get(), &child("Screen")->transform());
    EXPECT_EQ(rt->matCtr.get(), controller);
    ASSERT_EQ(rt->Imgs.size(), 1u);
    EXPECT_EQ(rt->Imgs[0].get(), child("Icon")->GetComponent<engine::Image>());
    ASSERT_EQ(rt->RawImgs.size(), 1u);
    EXPECT_EQ(rt->RawImgs[0].get(), child("Raw")->GetComponent<engine::RawImage>());
    ASSERT_EQ(rt->allRenders.size(), 1u);
    EXPECT_EQ(rt->allRenders[0].get(), child("Hero/Body")->GetComponent<engine::SkinnedMeshRenderer>());
    EXPECT_EQ(rt->Resolution_y, 256);

    auto* stripe = child("Stripe")->GetComponent<GlitchDigitalStripe>();
    ASSERT_NE(stripe, nullptr);
    EXPECT_FLOAT_EQ(stripe->_intensity, 0.5f);
    EXPECT_FLOAT_EQ(stripe->_randomSeed, 0.7f);
    EXPECT_EQ(stripe->_glitch, (engine::Vector4{1, 2, 100, 4}));
    EXPECT_EQ(stripe->_glitchColor, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0u) << "every field read";
    // Any recorded message, of whatever type, fails the test and puts its text in the report, so
    // the cause can be read there.
    for (const auto& line : log.AllTexts()) ADD_FAILURE() << line;

    // Captured before any frame has run, so that what the components do once started, such as
    // creating a render target, is not part of the comparison.
    const nlohmann::json captured = engine::ObjectTemplate::Capture(*original);
    GameObject* copy = engine::Object::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    // The capture is compared as a whole, so the copy first gets the original's name. A differing
    // root name would otherwise count as a difference.
    copy->SetName(original->name());
    EXPECT_EQ(engine::ObjectTemplate::Capture(*copy), captured) << "a copy keeps every field and reference";
    auto* copied = copy->transform().Find("View")->gameObject()->GetComponent<GetRT>();
    // References inside the copied tree have to point at the copy's own children. If they still
    // pointed into the original, the copy would drive the original's camera and controller.
    EXPECT_EQ(copied->TargetCam.get(), copy->transform().Find("Capture")->gameObject()->GetComponent<engine::Camera>());
    EXPECT_EQ(copied->matCtr.get(), copy->transform().Find("Controller")->gameObject()->GetComponent<GlitchFullMatCtr>());

    // The frame comes last because the checks above want the components as they were read. It lets
    // GetRT start, after which the camera has a target whose height is the template's Resolution_y
    // of 256.
    RunFrames(1);
    const auto target = rt->TargetCam->targetTexture();
    ASSERT_NE(target, nullptr) << "started: the capture camera draws into its own target";
    EXPECT_EQ(target->width(), 512);
    EXPECT_EQ(target->height(), 256);
}

}  // namespace
}  // namespace Qolibs
