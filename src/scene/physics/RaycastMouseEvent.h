#pragma once
// Drives the GoMouseEvent components itself once per frame: a ray from the scene camera (the
// camera registry's to-screen scene camera while none is set) through the first touch on a
// mobile platform, else the mouse, finds the target. Leaving a target for empty space raises its
// exit; moving straight onto another target raises none. A press on a target records it; the
// release raises the click when still over it, then the release. A recorded target destroyed
// before the release counts as none, so the next press registers. Main thread only.
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
class Camera;
}

namespace Qolibs {

class GoMouseEvent;

class RaycastMouseEvent final : public engine::MonoBehaviour {
public:
    void SetCamera(engine::Camera* camera) { this->camera = camera; }
    engine::Camera* currentCamera() const { return camera.get(); }
    GoMouseEvent* current() const { return curMouseEvent.get(); }
    GoMouseEvent* pressed() const { return clickMouseEvent.get(); }
    const engine::Vector3& pointer() const { return mousePosition; }

protected:
    void Update() override;

private:
    engine::Ray ray{{}, {0, 0, 1}};
    engine::RaycastHit hitInfo;
    engine::Weak<engine::Camera> camera;
    engine::Vector3 mousePosition;
    engine::Weak<GoMouseEvent> curMouseEvent;
    engine::Weak<GoMouseEvent> clickMouseEvent;
    engine::Weak<GoMouseEvent> mouseEvent;
};

}  // namespace Qolibs
