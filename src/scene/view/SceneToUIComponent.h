#pragma once
// Shows what the camera on its object sees in a UI raw image: at creation it takes a
// screen-sized render target from its own pool. SetRTImg with a live raw image points a camera
// without a target at that texture and shows it in the image (even when the camera draws
// elsewhere); with none it sends the camera back to the screen. On destruction the camera goes
// back to the screen and the target back to the pool. Main thread only.
#include <memory>

#include "engine/render/RenderTexture.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "render/RenderTextureManager.h"

namespace engine {
class Camera;
class RawImage;
}  // namespace engine

namespace Qolibs {

class SceneToUIComponent final : public engine::MonoBehaviour {
public:
    engine::Weak<engine::Camera> mRtCamera;
    std::unique_ptr<RenderTextureManager> mRTMgr;
    std::shared_ptr<engine::RenderTexture> mRT;

    void SetRTImg(engine::RawImage* rawImg);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Qolibs
