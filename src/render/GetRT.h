#pragma once
// Renders a capture camera into a target of its own and shows the image around. At start (Init)
// it gives TargetCam, when it has no target, a temporary one targetScreenTrans's local width-to-
// height ratio wide (truncated, times Resolution_y) and Resolution_y high, held until destroyed,
// and hands PostProcessMat to matCtr. Each frame it renders TargetCam once; as an image effect of
// its own object's camera it copies that camera's image through PostProcessMat and gives every
// own material of allRenders TargetCam's target as "_MainTex". Without TargetCam or
// targetScreenTrans, or with a width below 1, it takes no target and logs an error. RefreshImgs
// reads TargetCam's target into a new texture that every image of Imgs shows as one whole-texture
// sprite pivoted at its centre; the texture and sprite of the call before are destroyed.
// Main thread only.
#include <memory>
#include <vector>

#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Weak.h"

namespace engine {
class Camera;
class Image;
class RawImage;
class Renderer;
class Transform;
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class GlitchFullMatCtr;

class GetRT final : public engine::ImageEffect {
public:
    engine::Weak<engine::Camera> TargetCam;
    std::vector<engine::Weak<engine::RawImage>> RawImgs;
    std::vector<engine::Weak<engine::Image>> Imgs;
    std::vector<std::shared_ptr<engine::Material>> allMatsOfShow;
    std::vector<engine::Weak<engine::Renderer>> allRenders;
    std::shared_ptr<engine::Material> PostProcessMat;
    engine::Weak<GlitchFullMatCtr> matCtr;
    engine::Weak<engine::Transform> targetScreenTrans;
    int Resolution_y = 512;
    // The temporary target it made, if any.
    std::shared_ptr<engine::RenderTexture> temRT;
    // Kept as content sets it; nothing reads it.
    std::shared_ptr<engine::RenderTexture> targetRT;

    static const engine::FieldTable<GetRT>& Fields();

    void Init();
    void SetCameraRT();
    // From TargetCam's current target; without one, logged, nothing changes.
    void RefreshImgs();
    void SetImgs(const std::shared_ptr<engine::RenderTexture>& target);
    void RefreshRawImgs();
    void SetRawImgs(const std::shared_ptr<engine::RenderTexture>& target);
    // Every material of allMatsOfShow shows the target as "_MainTex".
    void SetAllMatsOfShow(const std::shared_ptr<engine::RenderTexture>& target);
    // Every own material of every renderer of allRenders shows the target as "_MainTex".
    void SetAllMatsOfShow_Render(const std::shared_ptr<engine::RenderTexture>& target);
    // A new 32-bit texture of the target's size without mipmaps, read from its origin and
    // applied; none, logged, without a target.
    static std::shared_ptr<engine::Texture2D> ConvertRTToTex2D(const std::shared_ptr<engine::RenderTexture>& target);

    void OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                       const std::shared_ptr<engine::RenderTexture>& destination) override;

protected:
    void Start() override { Init(); }
    void Update() override;
    void OnDestroy() override;

private:
    // TargetCam's current target, or none (logged, naming the operation).
    std::shared_ptr<engine::RenderTexture> CameraTarget(const char* operation) const;

    std::shared_ptr<engine::Texture2D> mShownTexture;
    std::shared_ptr<engine::Sprite> mShownSprite;
};

}  // namespace Qolibs
