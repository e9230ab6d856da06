#pragma once
// The output camera's component: it makes another camera (the render camera, normally the scene
// camera) draw into a render target of a chosen resolution and format, and each frame, as its own
// camera's image effect, copies that target onto the frame through its copy material ("_BaseTex"
// = the target). Its own camera draws no geometry (culling mask 0). The targets come from its own
// RenderTextureManager; none is left out of the engine's pool once it is reset or destroyed.
// Main thread only.
#include <memory>

#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Weak.h"
#include "render/RenderTextureManager.h"

namespace engine {
class Camera;
}

namespace Qolibs {

class GraphicBlit final : public engine::ImageEffect {
public:
    static constexpr const char* kCopyShader = "Hidden/VornekFX/CopyFrameBuffer";
    static constexpr const char* kBaseTex = "_BaseTex";

    struct Resolution {
        int width = 0;
        int height = 0;
    };

    // Takes its own camera and its pool when it has none, the screen size while no resolution is
    // recorded, and a target of that size. A target it held already goes back to the pool first,
    // and a live render camera is pointed at the new one.
    void init();
    // Binds `camera` unless a live render camera is bound: the output camera takes its settings,
    // `camera` draws into the target, and the output camera's culling mask goes back to 0.
    void setRenderCamera(engine::Camera* camera);
    // A new target of width × height and `format` replaces the old one, unless the size is the
    // recorded one (the format is then not compared). Without a live render camera only the target
    // and the resolution change.
    void setResolution(int width, int height, engine::RenderTextureFormat format);
    // Gives back the target (detaching a live render camera from it) and every target of the pool.
    // The render camera stays bound.
    void resetCamera();

    // The copy material, made on first use; none, with one error logged, while the copy shader is
    // missing.
    std::shared_ptr<engine::Material> mMaterial();

    engine::Camera* renderCamera() const { return mRenderCamera.get(); }
    engine::Camera* targetCamera() const { return mTargetCamera.get(); }
    const std::shared_ptr<engine::RenderTexture>& renderTarget() const { return mRenderTarget; }
    Resolution resolution() const { return mResolution; }
    const RenderTextureManager* pool() const { return mRenderTextureFactory.get(); }

    void OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                       const std::shared_ptr<engine::RenderTexture>& destination) override;

protected:
    void Awake() override { init(); }
    void OnDestroy() override { resetCamera(); }

private:
    std::shared_ptr<engine::RenderTexture> TakeTarget(engine::RenderTextureFormat format);

    engine::Weak<engine::Camera> mRenderCamera;
    engine::Weak<engine::Camera> mTargetCamera;
    std::shared_ptr<engine::Material> mBlitMaterial;
    bool mShaderMissingLogged = false;
    std::shared_ptr<engine::RenderTexture> mRenderTarget;
    Resolution mResolution;
    std::unique_ptr<RenderTextureManager> mRenderTextureFactory;
};

}  // namespace Qolibs
