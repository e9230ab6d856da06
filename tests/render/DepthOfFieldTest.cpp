// The bokeh depth of field and the fake depth-of-field quad: the lens model, the floors before
// rendering, the four half-size passes and the copy-through when there is no material, the camera
// component that drives the helper, opening and closing the quad, and both components from a
// template and through a copy.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>

#include "engine/assets/ObjectTemplate.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/SystemInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "render/BokehDepthOfField.h"
#include "render/DOFHelper.h"
#include "render/FakeDofCtr.h"
#include "render/LensCoefficient.h"
#include "render/lua/wrap_render.h"

namespace Qolibs {
namespace {

using engine::Camera;
using engine::RenderTexture;
using engine::RenderTextureFormat;

// The temporary texture pool, the supported formats, the screen size and the shader registry are
// shared by the whole process, so they are set to known values before a test. TearDown destroys
// the scene first, while the shaders and the pool that components may use are still in place, and
// then resets them.
class DepthOfFieldTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RenderTexture::ResetTemporaryPool();
        engine::SystemInfo::ResetRenderTextureFormats();
        engine::Screen::SetSize(1280, 720);
        // Init finds its shader by name, so without this registration it makes no material.
        engine::Shader::RegisterNamed(DOFHelper::kShader);
        engine::Shader::RegisterNamed(FakeDofCtr::kShader);
    }
    void TearDown() override {
        engine::Scene::DestroyAll();
        engine::Shader::ResetRegistry();
        engine::SystemInfo::ResetRenderTextureFormats();
        RenderTexture::ResetTemporaryPool();
        SceneFixture::TearDown();
    }
    static Camera* MakeCamera() { return engine::GameObject::Create("camera")->AddComponent<Camera>(); }
};

TEST_F(DepthOfFieldTest, TheLensModelReadsTheCameraAndTheFocusTarget) {
    Camera* camera = MakeCamera();
    camera->transform().SetPosition({1, 0, 0});
    DOFHelper helper;
    helper.SetTargetCamera(camera);
    // 0.012 / tan(30 degrees) = 0.0208, where pi / 6 is half of the new camera's 60 degree field
    // of view.
    EXPECT_NEAR(helper.CalculateFocalLength(), 0.012f / std::tan(std::numbers::pi_v<float> / 6), 1e-6f);
    EXPECT_NEAR(helper.CalculateFocalLength(), 0.0208f, 0.0001f);
    // With the field of view ignored, the helper's own focal length is used.
    helper._useCameraFov = false;
    EXPECT_FLOAT_EQ(helper.CalculateFocalLength(), 0.05f);

    EXPECT_FLOAT_EQ(helper.CalculateFocusDistance(), 10) << "no target: the set distance";
    auto* target = engine::GameObject::Create("target");
    // The distance is the depth along the camera's view, not the straight line. With sideways at 3
    // the target is (3, 3, 5) away from the camera, a length of about 6.56, and the answer stays
    // 5.
    for (float sideways : {0.0f, 3.0f, -7.5f}) {
        target->transform().SetPosition({1 + sideways, sideways, 5});
        helper.SetTarget(&target->transform());
        EXPECT_FLOAT_EQ(helper.CalculateFocusDistance(), 5) << sideways;
    }
    // The radius is the kernel's size in pixels over the image height, capped at 0.05: 18 / 720 =
    // 0.025, while 18 / 100 = 0.18 is cut to the cap.
    helper._kernelSize = KernelSize::VeryLarge;
    EXPECT_FLOAT_EQ(helper.CalculateMaxCoCRadius(720), 18.0f / 720);
    EXPECT_FLOAT_EQ(helper.CalculateMaxCoCRadius(100), 0.05f);

    // Without a target camera the helper looks for a main camera. The one made above does not
    // count as such, so the focal length is 0.
    DOFHelper cameraless;
    EXPECT_FLOAT_EQ(cameraless.CalculateFocalLength(), 0) << "no camera set and no main camera";
}

// Enable(true) takes hold only once Init has made a material, and Init itself leaves the effect
// off, so the order is Init, then Enable. An early request is not remembered.
TEST_F(DepthOfFieldTest, EnablingNeedsInitAndTheLensValuesHaveFloors) {
    DOFHelper helper;
    helper.Enable(true);
    EXPECT_FALSE(helper.enabled) << "no material before Init";
    helper.Init();
    EXPECT_FALSE(helper.enabled);
    EXPECT_FALSE(helper.IsDofActive());
    helper.Enable(true);
    EXPECT_TRUE(helper.IsDofActive());
    // Shader support is asked again on the call and not stored at Init, so losing it turns an
    // enabled effect off.
    helper.shader->SetSupported(false);
    EXPECT_FALSE(helper.IsDofActive());

    // OnPreRender writes the floors back into the fields, 0 and -1 both becoming 0.01, even though
    // the effect is inactive at this point.
    helper._focusDistance = 0;
    helper._fNumber = -1;
    helper.OnPreRender();
    EXPECT_FLOAT_EQ(helper._focusDistance, 0.01f);
    EXPECT_FLOAT_EQ(helper._fNumber, 0.01f);
}

// Each case takes away one requirement and leaves the others that can still be met. Rendering must
// then still copy the source to the destination, or the camera's image would be lost.
TEST_F(DepthOfFieldTest, InitMakesNoMaterialWhereTheDeviceCannotRunTheBokeh) {
    struct Case {
        const char* name;
        bool registerShader;
        bool supported;
        bool halfFloat;
    };
    for (const Case& c : {Case{"no shader", false, true, true}, Case{"unsupported shader", true, false, true},
                          Case{"no half-float targets", true, true, false}}) {
        SCOPED_TRACE(c.name);
        // Clears the registration made by SetUp, which would otherwise supply the shader to the
        // first case. The format support is likewise set anew per case, so none depends on the one
        // before.
        engine::Shader::ResetRegistry();
        if (c.registerShader) engine::Shader::RegisterNamed(DOFHelper::kShader)->SetSupported(c.supported);
        engine::SystemInfo::SetRenderTextureFormatSupported(RenderTextureFormat::ARGBHalf, c.halfFloat);
        DOFHelper helper;
        helper.Init();
        EXPECT_EQ(helper._material, nullptr);
        EXPECT_FALSE(helper.IsDofActive());
        auto source = RenderTexture::GetTemporary(64, 32, 0);
        // Drops earlier blits, so the count below covers this one call.
        engine::Graphics::ClearBlits();
        helper.OnRenderImage(source, nullptr);
        ASSERT_EQ(engine::Graphics::blits().size(), 1u);
        EXPECT_EQ(engine::Graphics::blits()[0].material, nullptr) << "the image passes through";
        RenderTexture::ReleaseTemporary(source);
    }
}

// A frame goes through four blits: pass 0 turns the source into the first half-size target, pass 3
// blurs from it, pass 5 writes back into it, and pass 6 combines it with the source for the
// destination.
TEST_F(DepthOfFieldTest, TheBokehRunsFourPassesAtHalfSizeInHalfFloat) {
    Camera* camera = MakeCamera();
    DOFHelper helper;
    helper.SetTargetCamera(camera);
    helper._useCameraFov = false;
    // Set below the focal length of 0.05 on purpose, to reach the lower limit on the focus
    // distance.
    helper._focusDistance = 0.02f;
    helper._kernelSize = KernelSize::Large;
    helper.Init();
    helper.Enable(true);
    auto source = RenderTexture::GetTemporary(1280, 720, 0);
    // Counted with the source already taken, so an equal count at the end means that the call gave
    // back what it took.
    const int held = RenderTexture::TemporaryHeldCount();
    engine::Graphics::ClearBlits();
    helper.OnRenderImage(source, nullptr);
    const auto& blits = engine::Graphics::blits();
    ASSERT_EQ(blits.size(), 4u);
    // The second number depends on the kernel size: Large uses pass 3, while the component test
    // further down gets pass 2 from its default size.
    const std::vector<int> passes = {0, 3, 5, 6};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(blits[i].pass, passes[i]) << i;
    EXPECT_EQ(blits[0].source, source);
    EXPECT_EQ(blits[0].sourceFilter, engine::FilterMode::Point) << "the source is read point-sampled";
    // The source is kept as a general texture, so it is cast to read the size and format: 1280 x
    // 720 halved is 640 x 360.
    auto first = std::dynamic_pointer_cast<RenderTexture>(blits[1].source);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 640);
    EXPECT_EQ(first->height(), 360);
    EXPECT_EQ(first->format(), RenderTextureFormat::ARGBHalf);
    EXPECT_EQ(blits[1].sourceFilter, engine::FilterMode::Bilinear);
    EXPECT_EQ(blits[2].destination, first);
    // The final pass gets the blurred half through a material property, as the blit's own source
    // slot does not carry it.
    EXPECT_EQ(blits[3].material->GetTexture("_BlurTex"), first);
    EXPECT_EQ(blits[3].destination, nullptr);
    const auto& material = *blits[3].material;
    EXPECT_FLOAT_EQ(material.GetFloat("_Distance"), 0.05f) << "the focus never falls inside the focal length";
    // Distance and focal length are both 0.05 here, so their difference is 0. A plain division by
    // it would not be finite, and the coefficient has to stay usable.
    EXPECT_TRUE(std::isfinite(material.GetFloat("_LensCoeff")));
    EXPECT_FLOAT_EQ(material.GetFloat("_LensCoeff"), LensCoefficient(0.05f, 0.05f, 1.4f));
    // 14 is the pixel size for Large, against 18 for VeryLarge: 14 / 720 = 0.0194, under the cap
    // of 0.05.
    EXPECT_FLOAT_EQ(material.GetFloat("_MaxCoC"), 14.0f / 720);
    EXPECT_FLOAT_EQ(material.GetFloat("_RcpAspect"), 720.0f / 1280);
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), held) << "both halves go back";
    RenderTexture::ReleaseTemporary(source);

    // A second reference is held so that the material can still be asked about after the helper
    // has dropped its own.
    auto made = helper._material;
    helper.Destroy();
    EXPECT_EQ(helper._material, nullptr);
    EXPECT_FALSE(engine::IsAlive(made));
}

// Adding the component is enough to get an active helper, with no call to Init or Enable by the
// user. During a frame the component hands its focus target to the helper, lets it raise its lens
// values and then has it render.
TEST_F(DepthOfFieldTest, TheCameraComponentDrivesItsHelperThroughTheFrame) {
    Camera* camera = MakeCamera();
    auto* target = engine::GameObject::Create("focus");
    target->transform().SetPosition({0, 0, 4});
    auto* bokeh = camera->gameObject()->AddComponent<BokehDepthOfField>();
    EXPECT_TRUE(bokeh->helper().IsDofActive()) << "validated when added";
    bokeh->pointOfFocus = &target->transform();
    // Written straight into the helper, past the component's own field. The result of 0.01 shows
    // that the frame applies the floor to it and does not overwrite it with the component's value.
    bokeh->helper()._fNumber = 0;
    RunFrames(1);
    EXPECT_FLOAT_EQ(bokeh->helper()._fNumber, 0.01f) << "raised before the camera renders";
    EXPECT_EQ(bokeh->helper()._pointOfFocus.get(), &target->transform());
    std::vector<int> passes;
    for (const auto& blit : engine::Graphics::blits()) passes.push_back(blit.pass);
    EXPECT_EQ(passes, (std::vector<int>{0, 2, 5, 6}));
    // Taken before the component is destroyed, since the helper goes away with it.
    auto material = bokeh->helper()._material;
    engine::Object::DestroyImmediate(bokeh);
    EXPECT_FALSE(engine::IsAlive(material)) << "its material goes with it";
}

// Until a target is set, the component's own transform serves as the target. OpenDof reuses the
// quad it finds under the target, and CloseDof destroys it immediately: no frame runs before the
// checks.
TEST_F(DepthOfFieldTest, TheFakeQuadOpensOnceAndCloses) {
    auto* holder = engine::GameObject::Create("camera");
    auto* target = engine::GameObject::Create("target");
    target->transform().SetPosition({0, 1, 2});
    auto* fake = holder->AddComponent<FakeDofCtr>();
    EXPECT_EQ(&fake->GetTargetTrans(), &holder->transform());
    fake->TargetCameraTrans = &target->transform();
    fake->OpenDof();
    fake->OpenDof();
    // The true includes inactive children, so a second quad that was merely hidden would be
    // counted too.
    const auto renderers = target->GetComponentsInChildren<engine::MeshRenderer>(true);
    ASSERT_EQ(renderers.size(), 1u) << "opened twice, one quad";
    engine::Transform& quad = renderers[0]->transform();
    EXPECT_EQ(quad.parent(), &target->transform());
    // The target stands at (0, 1, 2) and the quad stays at the world origin, so the quad is
    // attached without being moved along with its new parent.
    EXPECT_EQ(quad.position(), engine::Vector3(0, 0, 0)) << "the quad keeps its world placement";
    ASSERT_NE(renderers[0]->sharedMaterial(), nullptr);
    EXPECT_EQ(renderers[0]->sharedMaterial()->shader()->shaderName(), FakeDofCtr::kShader);
    EXPECT_NE(quad.gameObject()->GetComponent<engine::MeshFilter>()->sharedMesh(), nullptr);

    fake->CloseDof();
    EXPECT_TRUE(target->GetComponentsInChildren<engine::MeshRenderer>(true).empty()) << "closed at once";
    EXPECT_EQ(target->transform().childCount(), 0);
}

// The search takes the first mesh renderer in child order and removes the renderer component from
// the other. The second game object itself stays, which is why it can still be asked for its
// component. The removal is immediate.
TEST_F(DepthOfFieldTest, OfSeveralMeshRenderersTheFirstIsKept) {
    auto* target = engine::GameObject::Create("target");
    auto* first = engine::GameObject::Create("first");
    auto* second = engine::GameObject::Create("second");
    first->transform().SetParent(&target->transform());
    second->transform().SetParent(&target->transform());
    first->AddComponent<engine::MeshRenderer>();
    second->AddComponent<engine::MeshRenderer>();
    auto* fake = target->AddComponent<FakeDofCtr>();
    EXPECT_EQ(fake->GetDofTrans(), &first->transform());
    EXPECT_EQ(target->GetComponentsInChildren<engine::MeshRenderer>(true).size(), 1u);
    EXPECT_EQ(second->GetComponent<engine::MeshRenderer>(), nullptr);
}

// The path is built from this source file's location, so the test needs the source tree at run
// time. A file that cannot be opened gives an empty string, which the caller checks before
// parsing.
std::string DepthOfFieldTemplate() {
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "../lua/prefabs/render/dof.prefab");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(DepthOfFieldTest, BothComponentsComeFromATemplateWithTheirFieldsAndSurviveACopy) {
    RegisterRenderLua();
    const std::string text = DepthOfFieldTemplate();
    ASSERT_FALSE(text.empty()) << "the template beside the Lua tests";
    engine::GameObject* original = engine::ObjectTemplate("dof.prefab", text).Instantiate();
    ASSERT_NE(original, nullptr);
    engine::Transform& root = original->transform();
    auto* bokeh = root.Find("Bokeh")->gameObject()->GetComponent<BokehDepthOfField>();
    auto* fake = root.Find("Fake")->gameObject()->GetComponent<FakeDofCtr>();
    ASSERT_NE(bokeh, nullptr);
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(bokeh->pointOfFocus.get(), root.Find("Focus"));
    EXPECT_FLOAT_EQ(bokeh->focusDistance, 4.5f);
    EXPECT_FLOAT_EQ(bokeh->fNumber, 2.8f);
    EXPECT_FALSE(bokeh->useCameraFov);
    EXPECT_FLOAT_EQ(bokeh->focalLength, 0.085f);
    EXPECT_EQ(bokeh->kernelSize, KernelSize::Large);
    // Validated once the fields stand: the helper holds the template's lens and target, not the
    // values of a component added bare.
    DOFHelper& helper = bokeh->helper();
    EXPECT_FLOAT_EQ(helper._focalLength, 0.085f);
    EXPECT_FLOAT_EQ(helper._fNumber, 2.8f);
    EXPECT_EQ(helper._kernelSize, KernelSize::Large);
    EXPECT_EQ(helper._pointOfFocus.get(), root.Find("Focus"));
    EXPECT_TRUE(helper.IsDofActive());
    // The fake component sits on another object, so getting Bokeh here and not its own transform
    // proves that the template's reference was set.
    EXPECT_EQ(&fake->GetTargetTrans(), root.Find("Bokeh"));

    const nlohmann::json captured = engine::ObjectTemplate::Capture(*original);
    engine::GameObject* copy = engine::Object::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    // The capture includes the root's name, so the copy is given the original's name before the
    // two are compared as a whole.
    copy->SetName(original->name());
    EXPECT_EQ(engine::ObjectTemplate::Capture(*copy), captured) << "a copy keeps every component, field and reference";
    engine::Transform& copied = copy->transform();
    auto* copiedBokeh = copied.Find("Bokeh")->gameObject()->GetComponent<BokehDepthOfField>();
    // References that point inside the copied tree must lead to the copy's own objects. Here Focus
    // is looked up under the copy, so a reference still aimed at the original would fail.
    EXPECT_EQ(copiedBokeh->pointOfFocus.get(), copied.Find("Focus"));
    EXPECT_EQ(copiedBokeh->helper()._pointOfFocus.get(), copied.Find("Focus")) << "the copy's helper focuses in the copy";
    EXPECT_EQ(&copied.Find("Fake")->gameObject()->GetComponent<FakeDofCtr>()->GetTargetTrans(), copied.Find("Bokeh"));
}

}  // namespace
}  // namespace Qolibs
