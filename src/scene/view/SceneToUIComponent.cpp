/*
 * Awake finds the camera and obtains the texture, SetRTImg connects the two to an image as often
 * as it is called, and OnDestroy undoes the link. The camera is held weakly and looked up again on
 * each use, so each step copes with a camera that is gone.
 */
#include "scene/view/SceneToUIComponent.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"

namespace Qolibs {

void SceneToUIComponent::Awake() {
    mRtCamera = gameObject()->GetComponent<engine::Camera>();
    if (mRTMgr == nullptr) mRTMgr = std::make_unique<RenderTextureManager>();
    mRT = mRTMgr->Get(engine::Screen::width(), engine::Screen::height(), 0, engine::RenderTextureFormat::Default,
                      engine::RenderTextureReadWrite::Default, engine::FilterMode::Bilinear,
                      engine::TextureWrapMode::Clamp, RenderTextureManager::kTextureName);
}

void SceneToUIComponent::SetRTImg(engine::RawImage* rawImg) {
    engine::Camera* camera = mRtCamera.get();
    // A pointer can be non-null while its engine object is already destroyed, hence both tests.
    if (rawImg == nullptr || rawImg->IsDestroyed()) {
        if (camera != nullptr) camera->SetTargetTexture(nullptr);
        return;
    }
    if (camera != nullptr && camera->targetTexture() == nullptr) camera->SetTargetTexture(mRT);
    rawImg->SetTexture(mRT);
}

void SceneToUIComponent::OnDestroy() {
    // The camera lets go of the texture before the pool takes it back, and the pool itself goes
    // last because Release needs it.
    if (engine::Camera* camera = mRtCamera.get()) camera->SetTargetTexture(nullptr);
    if (mRTMgr != nullptr) mRTMgr->Release(mRT);
    mRT = nullptr;
    mRTMgr.reset();
}

}  // namespace Qolibs
