#pragma once
// Moves a camera to the mouse while the pointer is pressed: each physics step the pointer's pixel
// position becomes the camera's world position (x, y, 0). Pressed and released through
// OnPointerDown/OnPointerUp, which a UI element's event bindings or the scripts call. Without a
// live camera it does nothing. Main thread only.
#include "engine/math/Vector2.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
class Camera;
}

namespace Qolibs {

class CameraMoveComponent final : public engine::MonoBehaviour {
public:
    engine::Weak<engine::Camera> mCamera;
    bool isDown = false;
    engine::Vector2 mCurrentV2{0, 0};

    void SetCamera(engine::Camera* camera);
    void OnPointerDown() { isDown = true; }
    void OnPointerUp() { isDown = false; }

protected:
    void FixedUpdate() override;
};

}  // namespace Qolibs
