// The output camera: its start-up, binding a render camera, rescaling, resetting, a second init,
// and the per-frame copy of its target through the copy material.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "render/GraphicBlit.h"

namespace Qolibs {
namespace {

using engine::Camera;
using engine::RenderTexture;
using engine::RenderTextureFormat;

// The pool, the blit list, the screen size and the shader registry are reached through static
// calls and outlive a test, so the fixture sets them by hand. Without that, the held-target counts
// and blit counts below would include what an earlier test left.
class GraphicBlitTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RenderTexture::ResetTemporaryPool();
        engine::Graphics::ClearBlits();
        engine::Screen::SetSize(1280, 720);
        // The copy material needs this shader by name. Tests get it by default, and the one about
        // a missing shader empties the registry again.
        engine::Shader::RegisterNamed(GraphicBlit::kCopyShader);
    }
    void TearDown() override {
        // Objects go first: destroying an output camera returns its target, and that return should
        // meet the pool it was lent from, before the pool is reset.
        engine::Scene::DestroyAll();
        engine::Shader::ResetRegistry();
        RenderTexture::ResetTemporaryPool();
        SceneFixture::TearDown();
    }
    static GraphicBlit* MakeBlit() {
        auto* object = engine::GameObject::Create("[RESOLUTION_CAMERA]");
        // The Camera must be on the object before GraphicBlit is added. GraphicBlit takes its
        // object's camera and its target during AddComponent, so callers can read both without
        // running a frame.
        object->AddComponent<Camera>();
        return object->AddComponent<GraphicBlit>();
    }
    static Camera* MakeCamera(const char* name) { return engine::GameObject::Create(name)->AddComponent<Camera>(); }
};

TEST_F(GraphicBlitTest, AtCreationItTakesItsCameraAndAScreenSizedTarget) {
    GraphicBlit* blit = MakeBlit();
    Camera* own = blit->gameObject()->GetComponent<Camera>();
    EXPECT_EQ(blit->targetCamera(), own);
    EXPECT_EQ(own->cullingMask(), 0);
    EXPECT_EQ(blit->resolution().width, 1280);
    EXPECT_EQ(blit->resolution().height, 720);
    const auto& target = blit->renderTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->width(), 1280);
    EXPECT_EQ(target->height(), 720);
    EXPECT_EQ(target->depth(), 0);
    EXPECT_EQ(target->format(), RenderTextureFormat::Default);
    EXPECT_EQ(target->readWrite(), engine::RenderTextureReadWrite::Default);
    EXPECT_EQ(target->filterMode(), engine::FilterMode::Bilinear);
    EXPECT_EQ(target->wrapMode(), engine::TextureWrapMode::Clamp);
    EXPECT_EQ(target->name(), "FactoryTempTexture");
    // The target is on loan from the blit's own pool, which is what lets a later rescale, reset or
    // destruction hand it back.
    EXPECT_TRUE(blit->pool()->Holds(target));
}

TEST_F(GraphicBlitTest, ARenderCameraIsBoundOnlyWhileNoneLives) {
    GraphicBlit* blit = MakeBlit();
    Camera* scene = MakeCamera("scene");
    scene->SetFieldOfView(42);
    // A non-zero mask, so that the 0 expected on the output camera below can't come from copying
    // the settings: field of view is taken over, the mask is not.
    scene->SetCullingMask(0x7);
    blit->setRenderCamera(scene);
    EXPECT_EQ(blit->renderCamera(), scene);
    EXPECT_EQ(scene->targetTexture(), blit->renderTarget());
    EXPECT_FLOAT_EQ(blit->targetCamera()->fieldOfView(), 42) << "the output camera takes the settings";
    EXPECT_EQ(blit->targetCamera()->cullingMask(), 0) << "but draws no geometry";
    EXPECT_EQ(blit->targetCamera()->targetTexture(), nullptr) << "it draws to the screen";

    Camera* second = MakeCamera("second");
    // A second camera is ignored without an error while the first lives, and its target texture is
    // left alone.
    blit->setRenderCamera(second);
    EXPECT_EQ(blit->renderCamera(), scene);
    EXPECT_EQ(second->targetTexture(), nullptr);

    // Immediate destruction makes the old binding dead before the next call. The same call with
    // the same camera, refused above, then succeeds, so a caller has to bind again after a scene
    // camera goes.
    engine::Object::DestroyImmediate(scene->gameObject());
    blit->setRenderCamera(second);
    EXPECT_EQ(blit->renderCamera(), second);
    EXPECT_EQ(second->targetTexture(), blit->renderTarget());
}

TEST_F(GraphicBlitTest, SetResolutionSwapsTheTargetOnlyWhenTheSizeChanges) {
    GraphicBlit* blit = MakeBlit();
    Camera* scene = MakeCamera("scene");
    blit->setRenderCamera(scene);
    // Held by value, so it still names the old target after the swap. A reference could follow the
    // blit to its new target and make the comparison below meaningless.
    const auto first = blit->renderTarget();

    // Size alone decides: 1280x720 matches the start-up size, so the request for ARGBHalf is
    // dropped with it. To change only the format, a caller has to pass through another size.
    blit->setResolution(1280, 720, RenderTextureFormat::ARGBHalf);
    EXPECT_EQ(blit->renderTarget(), first) << "same size, another format: nothing";

    blit->setResolution(640, 360, RenderTextureFormat::ARGBHalf);
    const auto& rescaled = blit->renderTarget();
    EXPECT_NE(rescaled, first);
    EXPECT_EQ(rescaled->width(), 640);
    EXPECT_EQ(rescaled->height(), 360);
    EXPECT_EQ(rescaled->format(), RenderTextureFormat::ARGBHalf);
    // The bound camera is redirected in the same call. Otherwise it would go on drawing into a
    // texture already handed back.
    EXPECT_EQ(scene->targetTexture(), rescaled);
    EXPECT_FALSE(RenderTexture::IsHeldTemporary(first)) << "the old target went back";
    // One held target means the swap lent one and returned one. A leak would show as 2.
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 1);
}

TEST_F(GraphicBlitTest, WithoutALiveRenderCameraSetResolutionOnlySwapsTheTarget) {
    GraphicBlit* blit = MakeBlit();
    // This camera is never bound, so its null target shows that the rescale doesn't go looking for
    // a camera in the scene.
    Camera* bystander = MakeCamera("bystander");
    blit->setResolution(320, 200, RenderTextureFormat::Default);
    EXPECT_EQ(blit->renderTarget()->width(), 320);
    EXPECT_EQ(blit->resolution().height, 200);
    EXPECT_EQ(bystander->targetTexture(), nullptr);
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 1);
}

TEST_F(GraphicBlitTest, ASecondInitReturnsTheOldTargetAndRedirectsTheRenderCamera) {
    GraphicBlit* blit = MakeBlit();
    Camera* scene = MakeCamera("scene");
    blit->setRenderCamera(scene);
    // Creation has already run the set-up once, so this call meets a blit that holds a target and
    // has a bound camera.
    blit->init();
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 1) << "no target is left lent out";
    EXPECT_EQ(scene->targetTexture(), blit->renderTarget()) << "the camera draws into what the screen copies";
}

TEST_F(GraphicBlitTest, ResetReturnsEveryTargetAndLeavesTheCameraBound) {
    GraphicBlit* blit = MakeBlit();
    Camera* scene = MakeCamera("scene");
    blit->setRenderCamera(scene);
    // Rescaling first means the reset has to return the replacement target, with the start-up one
    // already back in the pool.
    blit->setResolution(640, 360, RenderTextureFormat::Default);
    blit->resetCamera();
    EXPECT_EQ(scene->targetTexture(), nullptr);
    EXPECT_EQ(blit->renderTarget(), nullptr);
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 0);
    // Reset cuts the texture link but keeps the binding, so the camera is still known though it no
    // longer draws into a target.
    EXPECT_EQ(blit->renderCamera(), scene);

    // The first blit holds nothing after its reset, so the count of 1 belongs to this new one, and
    // the 0 after its destruction can only come from that.
    GraphicBlit* destroyed = MakeBlit();
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 1);
    engine::Object::DestroyImmediate(destroyed->gameObject());
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 0) << "destruction resets";
}

TEST_F(GraphicBlitTest, EachFrameTheOutputCameraCopiesTheTargetThroughTheCopyMaterial) {
    // As in a scene: the scene camera exists before the output camera that copies its depth.
    Camera* scene = MakeCamera("scene");
    GraphicBlit* blit = MakeBlit();
    blit->setRenderCamera(scene);
    RunFrames(1);
    // The scene camera renders first into the target, then the output camera's copy to the screen.
    ASSERT_EQ(engine::Graphics::renders().size(), 2u);
    EXPECT_EQ(engine::Graphics::renders()[0].camera.get(), scene);
    EXPECT_EQ(engine::Graphics::renders()[0].target, blit->renderTarget());
    ASSERT_EQ(engine::Graphics::blits().size(), 1u);
    // A null destination stands for the screen. The source reaches the shader as "_BaseTex" on the
    // material, so that property must follow the current target.
    const engine::BlitRecord& copy = engine::Graphics::blits()[0];
    EXPECT_EQ(copy.destination, nullptr);
    ASSERT_NE(copy.material, nullptr);
    EXPECT_EQ(copy.material->shader()->shaderName(), "Hidden/VornekFX/CopyFrameBuffer");
    EXPECT_EQ(copy.material->GetTexture("_BaseTex"), blit->renderTarget());
    EXPECT_EQ(blit->mMaterial(), blit->mMaterial()) << "made once";
}

TEST_F(GraphicBlitTest, WithoutTheCopyShaderNoCopyIsMadeAndOneErrorIsLogged) {
    // SetUp registered the copy shader, so it is taken out before the blit exists. The recorder
    // also starts before creation, so that an error logged there would be counted.
    engine::Shader::ResetRegistry();
    engine::testing::LogRecorder log;
    GraphicBlit* blit = MakeBlit();
    blit->setRenderCamera(MakeCamera("scene"));
    // Three frames with one error expected: the failed lookup is reported once and not again on
    // later frames, nor by the mMaterial() call below, which comes before the count is read.
    RunFrames(3);
    EXPECT_EQ(blit->mMaterial(), nullptr);
    EXPECT_TRUE(engine::Graphics::blits().empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
}

}  // namespace
}  // namespace Qolibs
