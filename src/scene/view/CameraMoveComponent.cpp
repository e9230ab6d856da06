/*
 * Reads the mouse into mCurrentV2 on every physics step, pressed or not, and copies it unscaled to
 * the camera, so one pixel counts as one world unit.
 */
#include "scene/view/CameraMoveComponent.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Qolibs {

void CameraMoveComponent::SetCamera(engine::Camera* camera) { mCamera = camera; }

void CameraMoveComponent::FixedUpdate() {
    mCurrentV2 = engine::Input::mousePosition().xy();
    engine::Camera* camera = mCamera.get();
    if (camera != nullptr && isDown) camera->transform().SetPosition({mCurrentV2.x, mCurrentV2.y, 0});
}

}  // namespace Qolibs
