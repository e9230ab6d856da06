// The capture camera: the target it makes from the screen's width-to-height ratio (or keeps, or
// refuses to make, logged), the render it asks for each frame, the copy through the glitch
// material and the target handed to renderers, images and raw images; the image texture each
// RefreshImgs replaces, and the target given back when it is destroyed.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "render/GetRT.h"
#include "render/GlitchFullMatCtr.h"

namespace Qolibs {
namespace {

using engine::Camera;
using engine::GameObject;
using engine::LogType;
using engine::RenderTexture;

// The fixture has a view object carrying GetRT beside its own camera, a separate capture camera
// that GetRT renders, and a screen transform whose scale sets the shape of the target.
class GetRTTest : public engine::testing::SceneFixture {
protected:
    // The pool and the frame records are global, so both are emptied before anything is made. The
    // capture camera is disabled, so that a render recorded for it must have been asked for. No
    // frame runs here, so a test can still change references before GetRT starts.
    void SetUp() override {
        SceneFixture::SetUp();
        RenderTexture::ResetTemporaryPool();
        engine::Graphics::ClearFrame();
        capture = GameObject::Create("capture")->AddComponent<Camera>();
        capture->SetEnabled(false);
        screen = &GameObject::Create("screen")->transform();
        screen->SetLocalScale({2, 1, 1});
        auto* view = GameObject::Create("view");
        view->AddComponent<Camera>();
        rt = view->AddComponent<GetRT>();
        rt->TargetCam = capture;
        rt->targetScreenTrans = screen;
        rt->PostProcessMat = std::make_shared<engine::Material>(engine::Shader::RegisterNamed("Fx/GlitchFull"));
    }
    // The base teardown goes first and the pool is reset after it, so that a target given back
    // during teardown still finds the pool it came from.
    void TearDown() override {
        SceneFixture::TearDown();
        RenderTexture::ResetTemporaryPool();
    }
    // Counts the renders recorded since the last ClearFrame, so callers clear before the frame
    // they want to measure.
    static int RendersOf(const Camera* camera) {
        int count = 0;
        for (const auto& record : engine::Graphics::renders()) count += record.camera.get() == camera ? 1 : 0;
        return count;
    }
    // Gives null both when the camera has no target and when its target is not a RenderTexture.
    std::shared_ptr<RenderTexture> CaptureTarget() const {
        return std::dynamic_pointer_cast<RenderTexture>(capture->targetTexture());
    }

    Camera* capture = nullptr;
    engine::Transform* screen = nullptr;
    GetRT* rt = nullptr;
};

TEST_F(GetRTTest, TheTargetIsTheScreenRatioTimesTheHeightWideAndHeldUntilDestroyed) {
    const struct {
        engine::Vector3 scale;
        int height, width;
    } cases[] = {{{2, 1, 1}, 512, 1024}, {{1, 2, 1}, 512, 256}, {{16, 9, 1}, 100, 177}, {{1, 2, 1}, 2, 1}};
    for (const auto& c : cases) {
        screen->SetLocalScale(c.scale);
        rt->Resolution_y = c.height;
        // A camera that already has a target keeps it, so the old one must be taken off before
        // each case or SetCameraRT would make nothing new.
        capture->SetTargetTexture(nullptr);
        rt->SetCameraRT();
        const auto target = CaptureTarget();
        ASSERT_NE(target, nullptr) << c.width;
        EXPECT_EQ(target->width(), c.width);
        EXPECT_EQ(target->height(), c.height);
        EXPECT_EQ(target->depth(), 1);
        EXPECT_EQ(target->format(), engine::RenderTextureFormat::ARGB32);
        EXPECT_EQ(rt->temRT, target);
        EXPECT_TRUE(RenderTexture::IsHeldTemporary(target));
        // The target made for this case is given back by hand, because the next pass has GetRT
        // make another in its place.
        RenderTexture::ReleaseTemporary(target);
    }
    capture->SetTargetTexture(nullptr);
    rt->Resolution_y = 512;
    screen->SetLocalScale({2, 1, 1});
    // Here SetCameraRT is not called by the test. The component makes the target itself in its
    // first frame, at 2 / 1 * 512 = 1024 wide.
    RunFrames(1);
    const auto made = CaptureTarget();
    ASSERT_NE(made, nullptr) << "made at start";
    EXPECT_EQ(made->width(), 1024);
    // The local pointer keeps the texture object in existence, so the pool can still be asked
    // about it after its maker is destroyed.
    engine::Object::DestroyImmediate(rt->gameObject());
    EXPECT_FALSE(RenderTexture::IsHeldTemporary(made)) << "given back with its maker";
}

TEST_F(GetRTTest, ACameraWithATargetKeepsIt) {
    auto own = std::make_shared<RenderTexture>(64, 64, 0);
    capture->SetTargetTexture(own);
    RunFrames(1);
    EXPECT_EQ(capture->targetTexture(), own);
    // A null temRT means GetRT has nothing of its own to give back, so the camera's own texture
    // stays out of the pool's count.
    EXPECT_EQ(rt->temRT, nullptr);
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 0);
}

TEST_F(GetRTTest, WithoutItsReferencesOrAWidthItTakesNoTargetAndSaysSo) {
    const struct {
        const char* what;
        bool camera, screen;
        engine::Vector3 scale;
    } cases[] = {{"no TargetCam", false, true, {2, 1, 1}},
                 {"no targetScreenTrans", true, false, {2, 1, 1}},
                 {"a zero height scale", true, true, {2, 0, 1}},
                 {"zero over zero", true, true, {0, 0, 1}},
                 {"a width below 1", true, true, {1, 1024, 1}},
                 {"a negative ratio", true, true, {-2, 1, 1}}};
    for (const auto& c : cases) {
        // Each case builds its own objects and calls SetCameraRT directly. No frame runs, so the
        // fixture's own GetRT never starts, and the held count at the end can be expected to be
        // zero.
        auto* go = GameObject::Create(c.what);
        auto* camera = GameObject::Create("capture")->AddComponent<Camera>();
        auto* screenOf = &GameObject::Create("screen")->transform();
        screenOf->SetLocalScale(c.scale);
        auto* lone = go->AddComponent<GetRT>();
        if (c.camera) lone->TargetCam = camera;
        if (c.screen) lone->targetScreenTrans = screenOf;
        // Created right before the call, so the single error counted below belongs to SetCameraRT
        // and not to the setup.
        engine::testing::LogRecorder log;
        lone->SetCameraRT();
        const auto errors = log.Texts(LogType::Error);
        ASSERT_EQ(errors.size(), 1u) << c.what;
        // A search limited to position 0 is a starts-with test. The prefix tells GetRT's own
        // refusal from an error raised further down.
        EXPECT_EQ(errors[0].rfind("GetRT: ", 0), 0u) << c.what << ": GetRT refuses, before any pool is asked: " << errors[0];
        EXPECT_EQ(camera->targetTexture(), nullptr) << c.what;
        EXPECT_EQ(lone->temRT, nullptr) << c.what;
    }
    EXPECT_EQ(RenderTexture::TemporaryHeldCount(), 0);
}

TEST_F(GetRTTest, EachFrameItRendersItsCameraOnceAndShowsItsTargetThroughItsMaterial) {
    auto* controller = GameObject::Create("glitch")->AddComponent<GlitchFullMatCtr>();
    rt->matCtr = controller;
    auto* shown = GameObject::Create("shown")->AddComponent<engine::MeshRenderer>();
    shown->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::RegisterNamed("Fx/Show")));
    // The null entry checks that a gap in the list is skipped and does not stop the frame.
    rt->allRenders = {shown, nullptr};
    RunFrames(1);
    ASSERT_EQ(controller->AllTargetMats().size(), 1u);
    EXPECT_EQ(controller->AllTargetMats()[0], rt->PostProcessMat) << "the glitch material is fed its parameters";

    for (int frame = 0; frame < 3; ++frame) {
        // Cleared on each pass, so the counts below are for one frame and don't add up over the
        // three.
        engine::Graphics::ClearFrame();
        RunFrames(1);
        EXPECT_EQ(RendersOf(capture), 1) << "a disabled camera, rendered on request";
        int throughMaterial = 0;
        for (const auto& blit : engine::Graphics::blits()) {
            // Blits are matched by shader and not by material address, so one made through a copy
            // of the material would count as well. Blits without a material are left out.
            throughMaterial += blit.material != nullptr && blit.material->shader() == rt->PostProcessMat->shader() ? 1 : 0;
        }
        EXPECT_EQ(throughMaterial, 1) << "the view's image through the glitch material";
    }
    EXPECT_EQ(shown->material()->GetTexture("_MainTex"), CaptureTarget());
    EXPECT_NE(shown->sharedMaterials()[0], nullptr);

    rt->TargetCam = nullptr;
    engine::Graphics::ClearFrame();
    RunFrames(1);
    EXPECT_EQ(RendersOf(capture), 0) << "nothing to render without TargetCam";
}

TEST_F(GetRTTest, RefreshImgsReplacesTheTextureAndSpriteOfTheCallBefore) {
    RunFrames(1);
    auto* first = GameObject::Create("a")->AddComponent<engine::Image>();
    auto* second = GameObject::Create("b")->AddComponent<engine::Image>();
    rt->Imgs = {first, second, nullptr};
    rt->RefreshImgs();
    // The sprite and its texture are held across the next call, so that alive() can still be asked
    // once RefreshImgs has destroyed them.
    const auto sprite = first->sprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(second->sprite(), sprite);
    const auto texture = sprite->texture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 1024);
    EXPECT_EQ(texture->height(), 512);
    EXPECT_FALSE(texture->mipChain());
    EXPECT_EQ(texture->applyCount(), 1);
    EXPECT_EQ(texture->GetPixel(1023, 511), (engine::Color{0, 0, 0, 0})) << "targets hold no pixels";
    EXPECT_EQ(sprite->rect().width, 1024);
    EXPECT_EQ(sprite->rect().height, 512);
    // The pivot is in pixels, not a fraction: half of 1024 by 512 is (512, 256).
    EXPECT_EQ(sprite->pivot(), (engine::Vector2{512, 256})) << "pivoted at its centre";

    rt->RefreshImgs();
    EXPECT_FALSE(texture->alive()) << "the call before's texture is freed";
    EXPECT_FALSE(sprite->alive()) << "and its sprite";
    ASSERT_NE(first->sprite(), sprite);
    EXPECT_TRUE(first->sprite()->alive());
    EXPECT_TRUE(first->sprite()->texture()->alive());
    EXPECT_EQ(RenderTexture::active(), nullptr) << "the active target is put back";

    const auto kept = first->sprite();
    // The missing camera has to be noticed before the previous texture and sprite are freed, or
    // the images would be left showing destroyed objects.
    rt->TargetCam = nullptr;
    engine::testing::LogRecorder log;
    rt->RefreshImgs();
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_EQ(first->sprite(), kept) << "no camera: the images keep what they show";
    EXPECT_TRUE(kept->alive());
}

// Unlike RefreshImgs, this way makes no copy: raw images and materials are handed the render
// target, so what they show follows the camera. The null material in the list is skipped, and
// converting a null target gives null.
TEST_F(GetRTTest, RawImagesAndMaterialsShowTheTargetItself) {
    RunFrames(1);
    auto* raw = GameObject::Create("raw")->AddComponent<engine::RawImage>();
    rt->RawImgs = {raw};
    const auto material = std::make_shared<engine::Material>(engine::Shader::RegisterNamed("Fx/Show"));
    rt->allMatsOfShow = {material, nullptr};
    rt->RefreshRawImgs();
    EXPECT_EQ(raw->texture(), CaptureTarget());
    rt->SetAllMatsOfShow(CaptureTarget());
    EXPECT_EQ(material->GetTexture("_MainTex"), CaptureTarget());
    EXPECT_EQ(GetRT::ConvertRTToTex2D(nullptr), nullptr);
}

}  // namespace
}  // namespace Qolibs
