// The role depth camera and the occlusion outline camera: the role camera's settings, the three
// targets and the depth copy through a frame, their rebuild and return, the shared outline target
// across instances, the outline pass, and both components through the template road.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/assets/ObjectTemplate.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "render/GetDepthTex.h"
#include "render/RoleOcclusionOutline.h"
#include "render/lua/wrap_render.h"

namespace Qolibs {
namespace {

using engine::Camera;
using engine::CameraEvent;
using engine::FrameEntryKind;
using engine::LogType;
using engine::RenderTexture;
using engine::RenderTextureFormat;
using engine::testing::LogRecorder;
using Json = nlohmann::json;

// Drives two camera components through whole frames and checks what they leave behind: camera
// settings, command buffers, recorded frame entries, blits, log messages and the number of
// temporary targets still out. Each component keeps some targets in static storage shared by its
// instances, so the tests follow who makes such a target and when it goes back. Adding a component
// enables it at once, while its start waits for RunFrames, so it matters on which side of a frame
// a check stands. The last test builds both components from a template and compares the result
// with a copy.
constexpr int kRoleLayer = 23;

class RoleDepthTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RenderTexture::ResetTemporaryPool();
        engine::Screen::SetSize(800, 600);
        // The slot is named only when the lookup finds no "Role" layer, so a layer already named
        // keeps its number. Tests therefore ask NameToLayer for the mask instead of using
        // kRoleLayer.
        if (engine::LayerMask::NameToLayer("Role") < 0) engine::LayerMask::SetLayerName(kRoleLayer, "Role");
    }
    void TearDown() override {
        // Objects go before the shader registry and the temporary pool are reset, so live
        // components do not outlast the shaders and targets they use.
        engine::Scene::DestroyAll();
        engine::Shader::ResetRegistry();
        RenderTexture::ResetTemporaryPool();
        SceneFixture::TearDown();
    }
    static Camera* MakeCamera(const char* name) { return engine::GameObject::Create(name)->AddComponent<Camera>(); }
    // Gives the camera a depth mode and a foreign command buffer before the component arrives. On
    // an untouched camera, the later checks that both are gone would prove nothing. AddComponent
    // must stay last, because it enables the component.
    static GetDepthTex* MakeDepthCamera() {
        Camera* camera = MakeCamera("role depth");
        camera->SetDepthTextureMode(engine::DepthTextureMode::Depth);
        camera->AddCommandBuffer(CameraEvent::BeforeTransparent, std::make_shared<engine::CommandBuffer>("earlier"));
        return camera->gameObject()->AddComponent<GetDepthTex>();
    }
    static RoleOcclusionOutline* MakeOutline(const char* name) {
        return MakeCamera(name)->gameObject()->AddComponent<RoleOcclusionOutline>();
    }
    static std::vector<std::string> BufferNames(const Camera& camera, CameraEvent point) {
        std::vector<std::string> names;
        for (const auto& buffer : camera.GetCommandBuffers(point)) names.push_back(buffer->name());
        return names;
    }
};

TEST_F(RoleDepthTest, AtStartTheCameraRendersTheRoleLayerAloneBeforeTheOthersIntoItsTargets) {
    GetDepthTex* depth = MakeDepthCamera();
    RunFrames(1);
    Camera* camera = depth->camera();
    ASSERT_NE(camera, nullptr);
    // Cameras with a lower depth draw first, so -1 puts this one ahead of cameras at 0.
    EXPECT_FLOAT_EQ(camera->depth(), -1);
    EXPECT_EQ(camera->cullingMask(), engine::LayerMask::Bit(engine::LayerMask::NameToLayer("Role")));
    EXPECT_FALSE(camera->allowHDR());
    EXPECT_EQ(camera->depthTextureMode(), engine::DepthTextureMode::None);
    EXPECT_EQ(camera->clearFlags(), engine::CameraClearFlags::Skybox);
    EXPECT_EQ(camera->backgroundColor(), (engine::Color{0, 0, 0, 1}));

    const auto& depthBuffer = GetDepthTex::DepthBufferTex();
    const auto& depthTex = GetDepthTex::DepthTex();
    ASSERT_NE(depthBuffer, nullptr);
    ASSERT_NE(depthTex, nullptr);
    ASSERT_NE(depth->cameraRenderTex(), nullptr);
    // The two shared targets differ in kind: DepthBuffer is a depth target that the camera renders
    // into, while DepthTex is a colour target without depth bits of its own, which receives the
    // copied values.
    EXPECT_EQ(depthBuffer->name(), "DepthBuffer");
    EXPECT_EQ(depthBuffer->depth(), 24);
    EXPECT_EQ(depthBuffer->format(), RenderTextureFormat::Depth);
    EXPECT_EQ(depthTex->name(), "DepthTex");
    EXPECT_EQ(depthTex->depth(), 0);
    EXPECT_EQ(depthTex->format(), RenderTextureFormat::R16);
    EXPECT_EQ(depth->cameraRenderTex()->format(), RenderTextureFormat::Default);
    for (const auto* target : {depthBuffer.get(), depthTex.get(), depth->cameraRenderTex().get()}) {
        EXPECT_EQ(target->width(), 800);
        EXPECT_EQ(target->height(), 600);
    }
    EXPECT_TRUE(BufferNames(*camera, CameraEvent::BeforeTransparent).empty()) << "Init removes every other buffer";
    // Comparing the whole list also rules out a second copy of the same buffer.
    EXPECT_EQ(BufferNames(*camera, CameraEvent::AfterTransparent), (std::vector<std::string>{"CommandBuffer_DepthBuffer"}));

    RunFrames(1);
    std::vector<std::string> seen;
    for (const engine::FrameEntry& entry : engine::Graphics::frame()) {
        if (entry.kind == FrameEntryKind::OpaqueRender) {
            // One render writes to two targets: colour goes to the camera's own texture and depth
            // to the shared one. The depth copy further down relies on this, since it reads the
            // shared target.
            EXPECT_EQ(entry.render().colourBuffer, depth->cameraRenderTex()->colorBuffer());
            EXPECT_EQ(entry.render().depthBuffer, depthBuffer->depthBuffer());
            seen.push_back("render");
        } else if (entry.kind == FrameEntryKind::Command) {
            const engine::CommandRecord& command = entry.command();
            EXPECT_EQ(command.point, CameraEvent::AfterTransparent);
            EXPECT_EQ(command.copy.source, depthBuffer);
            // The copy crosses buffer kinds, from the depth buffer of one target to the colour
            // buffer of another.
            EXPECT_EQ(command.copy.sourceBuffer, engine::RenderBufferKind::Depth);
            EXPECT_EQ(command.copy.destination, depthTex);
            EXPECT_EQ(command.copy.destinationBuffer, engine::RenderBufferKind::Colour);
            seen.push_back("depth copy into " + command.copy.destination->name());
        } else if (entry.kind == FrameEntryKind::Copy) {
            EXPECT_EQ(entry.copy().source, depth->cameraRenderTex());
            // A null destination stands for the screen.
            EXPECT_EQ(entry.copy().destination, nullptr);
            seen.push_back("colour to the screen");
        } else {
            // Any kind not matched above lands here under this label, so an unexpected entry shows
            // up as an extra "transparent" in the list.
            seen.push_back("transparent");
        }
    }
    // The order matters as much as the entries: depth is copied once the transparent step is over,
    // and the colour reaches the screen last.
    EXPECT_EQ(seen, (std::vector<std::string>{"render", "transparent", "depth copy into DepthTex", "colour to the screen"}));
}

TEST_F(RoleDepthTest, EnablingAfterTheTargetsWereReleasedRebuildsAllThreeAndOneBuffer) {
    GetDepthTex* depth = MakeDepthCamera();
    RunFrames(1);
    // Disabling does not give back the camera's own colour target, which is why one target is
    // still counted after the shared pair has gone.
    depth->SetEnabled(false);
    // A second role camera destroyed meanwhile takes the shared targets with it.
    engine::Object::Destroy(MakeDepthCamera()->gameObject());
    RunFrames(1);
    ASSERT_EQ(GetDepthTex::DepthTex(), nullptr);
    ASSERT_EQ(GetDepthTex::DepthBufferTex(), nullptr);
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 1) << "only the disabled camera's own colour target";

    // Enabling acts at once, with no frame in between. One target is out beforehand; it is
    // returned and three are made, giving 3. Without that return the count would be 4.
    depth->SetEnabled(true);
    EXPECT_NE(GetDepthTex::DepthTex(), nullptr);
    EXPECT_NE(GetDepthTex::DepthBufferTex(), nullptr);
    EXPECT_NE(depth->cameraRenderTex(), nullptr);
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 3) << "the old colour target went back before the rebuild";
    // A buffer left over from before the rebuild would appear here as the same name twice.
    EXPECT_EQ(BufferNames(*depth->camera(), CameraEvent::AfterTransparent),
              (std::vector<std::string>{"CommandBuffer_DepthBuffer"}));
    depth->SetEnabled(false);
    depth->SetEnabled(true);
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 3) << "with every target there, enabling rebuilds nothing";
}

TEST_F(RoleDepthTest, AfterEnableStartAndDestroyNoTargetIsOut) {
    GetDepthTex* depth = MakeDepthCamera();  // enabled before its start: a first set of targets
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 3);
    RunFrames(1);  // the start makes the set again
    // Had the set made on enabling not been returned first, the start would bring the count to 6.
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 3);
    engine::Object::Destroy(depth->gameObject());
    RunFrames(1);
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 0);
    EXPECT_EQ(GetDepthTex::DepthTex(), nullptr);
    EXPECT_EQ(GetDepthTex::DepthBufferTex(), nullptr);
}

TEST_F(RoleDepthTest, TheFirstOutlineMakesTheSharedTargetAndASecondReusesItSilently) {
    engine::Shader::RegisterNamed(RoleOcclusionOutline::kShader);
    RoleOcclusionOutline* first = nullptr;
    {
        // The recorder lives only in this block, so it sees the first outline's messages and
        // nothing from the second.
        const LogRecorder log;
        first = MakeOutline("first");
        first->format = RenderTextureFormat::ARGBHalf;  // too late for the first target
        EXPECT_EQ(log.Texts(LogType::Log), (std::vector<std::string>{"Screen.width : 800, Screen.height : 600 "}));
    }
    // Held by value, not by reference, so the target can still be queried at the end, when the
    // static pointer has become null.
    const auto shared = RoleOcclusionOutline::cameraRT();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->width(), 800);
    EXPECT_EQ(shared->height(), 600);
    EXPECT_EQ(shared->depth(), 24);
    // The field already says ARGBHalf by now, yet the target is Default: the format is read when
    // the target is made, which happens inside AddComponent.
    EXPECT_EQ(shared->format(), RenderTextureFormat::Default);
    ASSERT_EQ(first->roleCamera.get(), first->gameObject()->GetComponent<Camera>())
        << "enabled before its start with no role camera, it binds its own";
    EXPECT_EQ(first->roleCamera->targetTexture(), shared);

    const LogRecorder log;
    RoleOcclusionOutline* second = MakeOutline("second");
    EXPECT_TRUE(log.AllTexts().empty());
    EXPECT_EQ(RoleOcclusionOutline::cameraRT(), shared);
    EXPECT_EQ(second->roleCamera->targetTexture(), shared);
    // A target for each outline would make this 2.
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 1);

    RunFrames(1);
    EXPECT_EQ(first->roleCamera->depthTextureMode(), engine::DepthTextureMode::Depth) << "the start asks for depth";
    engine::Object::Destroy(first->gameObject());
    RunFrames(1);
    EXPECT_TRUE(RenderTexture::IsHeldTemporary(shared)) << "the second still renders into it";
    EXPECT_EQ(RoleOcclusionOutline::cameraRT(), shared);
    // Destroying the first outline must not unbind the camera of the one that remains.
    EXPECT_EQ(second->roleCamera->targetTexture(), shared);
    engine::Object::Destroy(second->gameObject());
    RunFrames(1);
    EXPECT_FALSE(RenderTexture::IsHeldTemporary(shared)) << "the last one gives it back";
    EXPECT_EQ(RoleOcclusionOutline::cameraRT(), nullptr);
}

TEST_F(RoleDepthTest, TheOutlinePassCopiesTheImageIntoTheSharedTargetEachFrameWithItsWarning) {
    engine::Shader::RegisterNamed(RoleOcclusionOutline::kShader);
    RoleOcclusionOutline* outline = MakeOutline("outline");
    // This frame lets the start run before the material is read, and keeps its messages out of the
    // recorder created below.
    RunFrames(1);
    ASSERT_NE(outline->outlineMat, nullptr);
    outline->edgeWidth = 3;
    // Carries edgeWidth from the field into the material, where the pass below is then seen to use
    // it.
    outline->SetMatData();
    EXPECT_FLOAT_EQ(outline->outlineMat->GetFloat(RoleOcclusionOutline::kEdgeWidth), 3);
    const LogRecorder log;
    RunFrames(2);
    EXPECT_EQ(log.Texts(LogType::Warning), (std::vector<std::string>{"生成边缘", "生成边缘"}));
    // Two frames gave two warnings but there is one blit, because the blit record covers just the
    // latest frame.
    ASSERT_EQ(engine::Graphics::blits().size(), 1u);
    const engine::BlitRecord& pass = engine::Graphics::blits()[0];
    EXPECT_EQ(pass.destination, RoleOcclusionOutline::cameraRT());
    EXPECT_EQ(pass.material->shader()->shaderName(), RoleOcclusionOutline::kShader);
    EXPECT_FLOAT_EQ(pass.material->GetFloat(RoleOcclusionOutline::kEdgeWidth), 3);
}

TEST_F(RoleDepthTest, WithoutItsShaderTheOutlineHasNoMaterialAndNoPass) {
    const LogRecorder log;
    RoleOcclusionOutline* outline = MakeOutline("outline");
    // Two frames, so an error repeated on each frame would be counted twice.
    RunFrames(2);
    EXPECT_EQ(outline->outlineMat, nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1u) << "the missing shader is named once";
    EXPECT_EQ(log.Count(LogType::Warning), 0u);
    EXPECT_TRUE(engine::Graphics::blits().empty());
    // Nothing is asserted afterwards: the call has no material to write to and only has to return
    // without crashing.
    outline->SetMatData();
}

// Finds the template relative to this source file, so the source tree must still be at the path it
// was compiled from. If the file cannot be opened the result is an empty string, which the caller
// has to check.
std::string CamerasTemplate() {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "../lua/prefabs/render/cameras.prefab";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(RoleDepthTest, BothComponentsComeFromATemplateWithTheirFieldsAndSurviveACopy) {
    RegisterRenderLua();
    const std::string text = CamerasTemplate();
    ASSERT_FALSE(text.empty()) << "the template beside the Lua tests";
    engine::GameObject* original = engine::ObjectTemplate("cameras.prefab", text).Instantiate();
    ASSERT_NE(original, nullptr);
    auto* outline = original->transform().Find("Outline")->gameObject()->GetComponent<RoleOcclusionOutline>();
    ASSERT_NE(outline, nullptr);
    Camera* view = original->transform().Find("RoleView")->gameObject()->GetComponent<Camera>();
    // The reference crosses objects: the outline sits on one child and its camera on another.
    EXPECT_EQ(outline->roleCamera.get(), view);
    EXPECT_EQ(view->targetTexture(), RoleOcclusionOutline::cameraRT()) << "the scene's role camera is bound at enable";
    EXPECT_FLOAT_EQ(outline->edgeWidth, 2.5f);
    EXPECT_EQ(outline->format, RenderTextureFormat::R16);
    // Here the format does reach the target, unlike a value assigned after AddComponent, so the
    // template's fields are filled in before the component is enabled.
    EXPECT_EQ(RoleOcclusionOutline::cameraRT()->format(), RenderTextureFormat::R16);
    EXPECT_NE(original->transform().Find("RoleDepth")->gameObject()->GetComponent<GetDepthTex>(), nullptr);

    const Json captured = engine::ObjectTemplate::Capture(*original);
    // Points into captured, so that value must stay alive and unchanged for as long as fields is
    // used.
    const Json* fields = nullptr;
    for (const Json& child : captured.at("children")) {
        if (child.at("name") != "Outline") continue;
        for (const Json& component : child.at("components")) {
            if (component.at("type") == "RoleOcclusionOutline") fields = &component.at("fields");
        }
    }
    ASSERT_NE(fields, nullptr);
    // A reference is captured as the name of the object it points to, and the format as its
    // number, so R16 appears as 28. The width 2.5 is exact in binary, which lets a float and a
    // double compare equal.
    EXPECT_EQ(fields->at("roleCamera"), "RoleView");
    EXPECT_EQ(fields->at("edgeWidth"), 2.5);
    EXPECT_EQ(fields->at("format"), 28);

    engine::GameObject* copy = engine::Object::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    // The name is set back to the original's so that it cannot be what makes the two captures
    // differ.
    copy->SetName(original->name());
    EXPECT_EQ(engine::ObjectTemplate::Capture(*copy), captured) << "a copy keeps every component, field and reference";
    // Equal captures cannot settle this, because they hold the name "RoleView" alone. A copy still
    // pointing at the original's camera would look the same, so the pointers are compared to show
    // that the reference moved to the copy's own child.
    EXPECT_EQ(copy->transform().Find("Outline")->gameObject()->GetComponent<RoleOcclusionOutline>()->roleCamera.get(),
              copy->transform().Find("RoleView")->gameObject()->GetComponent<Camera>());
}

}  // namespace
}  // namespace Qolibs
