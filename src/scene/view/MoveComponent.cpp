/*
 * Turns the pointer's movement since the previous frame into a camera shift, then forces the
 * camera back into its bounds. lastPos trails the mouse by one frame, and both the idle and the
 * dragging path end by storing it and calling Clamp.
 */
#include "scene/view/MoveComponent.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/assets/FieldTable.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Qolibs {

void MoveComponent::Clamp(engine::Camera& moved) const {
    const engine::Vector3 p = moved.transform().position();
    // The ranges must not be negative, because std::clamp needs its lower bound to be no greater
    // than its upper one.
    moved.transform().SetPosition({std::clamp(p.x, -xRange, xRange), kHeight, std::clamp(p.z, -zRange, zRange)});
}

void MoveComponent::Update() {
    if (isLook) return;
    engine::Camera* moved = camera.get();
    if (moved == nullptr) return;
    moved->SetFieldOfView(std::clamp(moved->fieldOfView(), 40.0f, 60.0f));
    // Release is handled before press, so when both fall in one frame the new drag starts with no
    // previous pointer.
    if (engine::Input::GetMouseButtonUp(0)) {
        isDown = false;
        lastPos = {0, 0, 0};
    }
    const engine::Vector3 mouse = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        isDown = true;
    } else if (!isDown) {
        lastPos = mouse;
        Clamp(*moved);
        return;
    }
    // A zero lastPos means there is nothing to measure from, so the move is skipped and the camera
    // does not jump.
    if (glm::dot(lastPos.glm(), lastPos.glm()) >= 1e-10f) {
        const engine::Vector3 p = moved->transform().position();
        // At speed 0.1, a move from (100, 200) to (110, 190) lowers x by 1 and z by 1. The height
        // written here is replaced by Clamp.
        moved->transform().SetPosition(
            {p.x - ySpeed * (lastPos.y - mouse.y), p.y + 2, p.z + xSpeed * (lastPos.x - mouse.x)});
    }
    lastPos = mouse;
    Clamp(*moved);
}

const engine::FieldTable<MoveComponent>& MoveComponent::Fields() {
    static const auto table = engine::FieldTable<MoveComponent>()
                                  .Reference("camera", &MoveComponent::camera)
                                  .Value("xSpeed", &MoveComponent::xSpeed)
                                  .Value("ySpeed", &MoveComponent::ySpeed)
                                  .Value("xRange", &MoveComponent::xRange)
                                  .Value("zRange", &MoveComponent::zRange)
                                  .Value("isLook", &MoveComponent::isLook);
    return table;
}

}  // namespace Qolibs
