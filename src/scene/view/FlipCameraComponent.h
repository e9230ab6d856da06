#pragma once
// Mirrors the image of the camera on its own object: before the camera culls, both matrices go
// back to the ones its settings derive and the projection is scaled by (-1 when flipped, else 1)
// on x and y; while the camera renders, back-face culling is inverted when either flip is on,
// and switched off again after it. Without its camera it does nothing. Main thread only.
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
class Camera;
template <class>
class FieldTable;
}

namespace Qolibs {

class FlipCameraComponent final : public engine::MonoBehaviour {
public:
    engine::Weak<engine::Camera> camera;
    bool flipHorizontal = false;
    bool flipVertical = false;

    void SetFlipHorizontal(bool isFlip) { flipHorizontal = isFlip; }

    static const engine::FieldTable<FlipCameraComponent>& Fields();

protected:
    void Awake() override;
    void OnPreCull() override;
    void OnPreRender() override;
    void OnPostRender() override;
};

}  // namespace Qolibs
