/*
 * Redirects one camera into a pooled render target and draws that target through a second camera's
 * image effect. init prepares the pool, the size and the target in that order, because TakeTarget
 * needs the first two. setRenderCamera then connects the drawing camera, and may also run before
 * init, which points an already bound camera at the new target. Whenever the target is replaced,
 * the camera has to be moved along with it, and the copy picks up the current target at each
 * OnRenderImage.
 */
#include "render/GraphicBlit.h"

#include "core/log/Debuger.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

using engine::RenderTexture;
using engine::RenderTextureFormat;

// Uses the recorded mResolution and the pool, so callers must have set both.
std::shared_ptr<RenderTexture> GraphicBlit::TakeTarget(RenderTextureFormat format) {
    return mRenderTextureFactory->Get(mResolution.width, mResolution.height, 0, format,
                                      engine::RenderTextureReadWrite::Default, engine::FilterMode::Bilinear,
                                      engine::TextureWrapMode::Clamp, RenderTextureManager::kTextureName);
}

void GraphicBlit::init() {
    if (mTargetCamera.get() == nullptr) {
        // With no camera on this object the pointer stays null, so later uses check it.
        mTargetCamera = gameObject()->GetComponent<engine::Camera>();
        if (engine::Camera* own = mTargetCamera.get()) own->SetCullingMask(0);
    }
    if (mRenderTextureFactory == nullptr) mRenderTextureFactory = std::make_unique<RenderTextureManager>();
    // One zero side is enough to take the screen size; a size recorded earlier by setResolution is
    // kept.
    if (mResolution.width == 0 || mResolution.height == 0) {
        mResolution = {engine::Screen::width(), engine::Screen::height()};
    }
    // A second init would otherwise leave the old target lent out, with the render camera still
    // drawing into it while the screen copies the new, empty one.
    if (mRenderTarget != nullptr && mRenderTextureFactory->Holds(mRenderTarget)) {
        mRenderTextureFactory->Release(mRenderTarget);
    }
    // init takes the default format, so a format given to setResolution lasts only until init runs
    // again.
    mRenderTarget = TakeTarget(RenderTextureFormat::Default);
    if (engine::Camera* render = mRenderCamera.get()) render->SetTargetTexture(mRenderTarget);
}

void GraphicBlit::setRenderCamera(engine::Camera* camera) {
    if (mRenderCamera.get() != nullptr || camera == nullptr) return;
    mRenderCamera = camera;
    if (engine::Camera* own = mTargetCamera.get()) own->CopyFrom(*camera);
    camera->SetTargetTexture(mRenderTarget);
    // CopyFrom has just brought over the other camera's settings, so the mask must be cleared
    // after it, not before.
    if (engine::Camera* own = mTargetCamera.get()) own->SetCullingMask(0);
}

void GraphicBlit::setResolution(int width, int height, RenderTextureFormat format) {
    if (width == mResolution.width && height == mResolution.height) return;
    engine::Camera* render = mRenderCamera.get();
    // The camera is detached before its target goes back to the pool, so it does not keep drawing
    // into a texture the pool may lend out again.
    if (render != nullptr) render->SetTargetTexture(nullptr);
    // The pool can be missing when this is called before init.
    if (mRenderTextureFactory == nullptr) mRenderTextureFactory = std::make_unique<RenderTextureManager>();
    mRenderTextureFactory->Release(mRenderTarget);
    mResolution = {width, height};
    mRenderTarget = TakeTarget(format);
    if (render != nullptr) render->SetTargetTexture(mRenderTarget);
}

void GraphicBlit::resetCamera() {
    engine::Camera* render = mRenderCamera.get();
    // Without a live render camera this step is skipped and ReleaseAll below takes the target
    // back.
    if (engine::IsAlive(mRenderTarget) && render != nullptr) {
        render->SetTargetTexture(nullptr);
        mRenderTextureFactory->Release(mRenderTarget);
        mRenderTarget = nullptr;
    }
    if (mRenderTextureFactory != nullptr) {
        mRenderTextureFactory->ReleaseAll();
        // The pool took the target back: holding on to it would later return it twice.
        mRenderTarget = nullptr;
    }
}

std::shared_ptr<engine::Material> GraphicBlit::mMaterial() {
    if (mBlitMaterial != nullptr) return mBlitMaterial;
    // The lookup is repeated on each call until it succeeds, while the flag keeps the error to one
    // line instead of one a frame.
    auto shader = engine::Shader::Find(kCopyShader);
    if (shader == nullptr) {
        if (!mShaderMissingLogged) Debuger::Error(std::string("GraphicBlit: copy shader not found: ") + kCopyShader);
        mShaderMissingLogged = true;
        return nullptr;
    }
    mBlitMaterial = std::make_shared<engine::Material>(shader);
    return mBlitMaterial;
}

void GraphicBlit::OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                                const std::shared_ptr<RenderTexture>& destination) {
    auto material = mMaterial();
    if (material == nullptr) return;
    // Set on each frame because init and setResolution can replace the target while the material
    // is kept.
    material->SetTexture(kBaseTex, mRenderTarget);
    engine::Graphics::Blit(source, destination, material);
}

}  // namespace Qolibs
