/*
 * Feeds one capture camera's picture to several kinds of display. Init prepares the target, Update
 * renders into it, and OnRenderImage hands it on to the renderers' materials. RefreshImgs and
 * RefreshRawImgs work on request: the first shows a still copy, the second the render target
 * itself, whose picture goes on changing. The object owns the temporary target, the copied texture
 * and its sprite, and lets go of them in OnDestroy.
 */
#include "render/GetRT.h"

#include <cmath>
#include <limits>

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "render/GlitchFullMatCtr.h"

namespace Qolibs {

void GetRT::Init() {
    SetCameraRT();
    if (GlitchFullMatCtr* controller = matCtr.get()) controller->AddToTargetMats(PostProcessMat);
}

void GetRT::SetCameraRT() {
    engine::Camera* camera = TargetCam.get();
    if (camera == nullptr) {
        engine::Debug::LogError("GetRT: TargetCam is not set, no target is made");
        return;
    }
    // A target set by content is kept and does not enter temRT, so OnDestroy will not release it.
    // The same test makes a second call do nothing once a target has been made.
    if (camera->targetTexture() != nullptr) return;
    engine::Transform* screen = targetScreenTrans.get();
    if (screen == nullptr) {
        engine::Debug::LogError("GetRT: targetScreenTrans is not set, no target is made");
        return;
    }
    const engine::Vector3& scale = screen->localScale();
    // A screen scaled 16 by 9 with Resolution_y 512 gives 910.2, cut to 910. Working in double
    // keeps an oversized result intact for the range test, which has to come before the cast to
    // int.
    const double width = std::trunc(static_cast<double>(scale.x) / scale.y * Resolution_y);
    // A zero height scale or a non-finite one would make no width at all (0 / 0, or past int).
    if (!(width >= 1 && width <= std::numeric_limits<int>::max())) {
        engine::Debug::LogError(std::string("GetRT: a target width of ")
                                    .append(std::to_string(width))
                                    .append(" from targetScreenTrans's scale is below 1 or too large, no target is made"));
        return;
    }
    temRT = engine::RenderTexture::GetTemporary(static_cast<int>(width), Resolution_y, 1, engine::RenderTextureFormat::ARGB32);
    if (temRT != nullptr) camera->SetTargetTexture(temRT);
}

void GetRT::Update() {
    if (engine::Camera* camera = TargetCam.get()) camera->Render();
}

void GetRT::OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                          const std::shared_ptr<engine::RenderTexture>& destination) {
    engine::Graphics::Blit(source, destination, PostProcessMat);
    // The target is looked up and assigned anew on every call, so a camera given another target is
    // followed from the next image on.
    if (engine::Camera* camera = TargetCam.get()) SetAllMatsOfShow_Render(camera->activeTarget());
}

void GetRT::OnDestroy() {
    // Only the target taken in SetCameraRT is given back here; targetRT belongs to content and is
    // left alone.
    if (temRT != nullptr) engine::RenderTexture::ReleaseTemporary(temRT);
    temRT = nullptr;
    if (mShownTexture) mShownTexture->Destroy();
    if (mShownSprite) mShownSprite->Destroy();
}

// Looks the target up for the two refresh methods, so that a missing camera and a camera without a
// target are told apart in the log.
std::shared_ptr<engine::RenderTexture> GetRT::CameraTarget(const char* operation) const {
    engine::Camera* camera = TargetCam.get();
    auto target = camera != nullptr ? camera->activeTarget() : nullptr;
    if (target == nullptr) {
        engine::Debug::LogError(std::string("GetRT.").append(operation).append(
            camera == nullptr ? ": TargetCam is not set" : ": TargetCam has no target"));
    }
    return target;
}

std::shared_ptr<engine::Texture2D> GetRT::ConvertRTToTex2D(const std::shared_ptr<engine::RenderTexture>& target) {
    if (target == nullptr) {
        engine::Debug::LogError("GetRT.ConvertRTToTex2D: no target to read");
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture2D>(target->name(), target->width(), target->height(),
                                                       engine::TextureFormat::ARGB32, false);
    // ReadPixels reads from the active render target, so this one is made active for the read. The
    // previous one is put back afterwards; otherwise later drawing that relies on the active
    // target would land in this one.
    const auto previous = engine::RenderTexture::active();
    engine::RenderTexture::SetActive(target);
    texture->ReadPixels({0, 0, static_cast<float>(target->width()), static_cast<float>(target->height())}, 0, 0);
    // ReadPixels fills only the copy in main memory; Apply uploads it, and without that the sprite
    // would not show the pixels read.
    texture->Apply();
    engine::RenderTexture::SetActive(previous);
    return texture;
}

void GetRT::RefreshImgs() {
    if (const auto target = CameraTarget("RefreshImgs")) SetImgs(target);
}

void GetRT::SetImgs(const std::shared_ptr<engine::RenderTexture>& target) {
    auto texture = ConvertRTToTex2D(target);
    // Leaving before anything is destroyed keeps the earlier picture on show when there is no
    // target to read.
    if (texture == nullptr) return;
    // Each call replaces the shown image: the one before would otherwise stay for good.
    if (mShownTexture) mShownTexture->Destroy();
    if (mShownSprite) mShownSprite->Destroy();
    mShownTexture = std::move(texture);
    const engine::Rect whole{0, 0, static_cast<float>(mShownTexture->width()), static_cast<float>(mShownTexture->height())};
    mShownSprite = engine::Sprite::Create(mShownTexture, whole, {0.5f, 0.5f});
    for (const auto& image : Imgs) {
        // All images share the one sprite, and entries whose image no longer exists are passed
        // over.
        if (engine::Image* live = image.get()) live->SetSprite(mShownSprite);
    }
}

void GetRT::RefreshRawImgs() {
    if (const auto target = CameraTarget("RefreshRawImgs")) SetRawImgs(target);
}

void GetRT::SetRawImgs(const std::shared_ptr<engine::RenderTexture>& target) {
    for (const auto& raw : RawImgs) {
        // Hands over the render target without a copy, so the raw images follow each later render
        // and nothing has to be destroyed between calls.
        if (engine::RawImage* live = raw.get()) live->SetTexture(target);
    }
}

void GetRT::SetAllMatsOfShow(const std::shared_ptr<engine::RenderTexture>& target) {
    for (const auto& material : allMatsOfShow) {
        // Writes to the listed materials themselves, so whatever else uses one of them changes
        // too; the method below goes through each renderer's own materials instead.
        if (engine::IsAlive(material)) material->SetTexture("_MainTex", target);
    }
}

void GetRT::SetAllMatsOfShow_Render(const std::shared_ptr<engine::RenderTexture>& target) {
    for (const auto& renderer : allRenders) {
        engine::Renderer* live = renderer.get();
        if (live == nullptr) continue;
        for (const auto& material : live->materials()) {
            if (material != nullptr) material->SetTexture("_MainTex", target);
        }
    }
}

const engine::FieldTable<GetRT>& GetRT::Fields() {
    using G = GetRT;
    // Built on the first call and shared by later ones. temRT is left out because it is made at
    // run time, not set by content.
    static const auto table = engine::FieldTable<G>()
                                  .Reference("TargetCam", &G::TargetCam)
                                  .ReferenceList("RawImgs", &G::RawImgs)
                                  .ReferenceList("Imgs", &G::Imgs)
                                  .Value("allMatsOfShow", &G::allMatsOfShow)
                                  .ReferenceList("allRenders", &G::allRenders)
                                  .Value("PostProcessMat", &G::PostProcessMat)
                                  .Reference("matCtr", &G::matCtr)
                                  .Reference("targetScreenTrans", &G::targetScreenTrans)
                                  .Value("Resolution_y", &G::Resolution_y)
                                  .Value("targetRT", &G::targetRT);
    return table;
}

}  // namespace Qolibs
