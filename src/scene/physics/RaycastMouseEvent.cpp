/*
 * Each frame settles the pointer, the ray and the target under it before looking at the button, so
 * a press or release acts on the target found in that same frame. Targets are held weakly and
 * fetched again around callbacks, since a callback may destroy them.
 */
#include "scene/physics/RaycastMouseEvent.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "scene/CameraMgr.h"
#include "scene/physics/GoMouseEvent.h"

namespace Qolibs {

void RaycastMouseEvent::Update() {
    const bool mobile = engine::Application::isMobilePlatform();
    // With no touch the current and pressed targets simply stay as they were.
    if (mobile && engine::Input::touchCount() == 0) return;
    if (camera.get() == nullptr) camera = CameraMgr::Ins()->GetToScreenSceneCamera();
    engine::Camera* from = camera.get();
    if (from == nullptr) return;

    if (mobile) {
        const engine::Vector2 touch = engine::Input::GetTouch(0).position;
        mousePosition = {touch.x, touch.y, 0};
    } else {
        mousePosition = engine::Input::mousePosition();
    }
    ray = from->ScreenPointToRay(mousePosition);
    if (engine::Physics::Raycast(ray, &hitInfo)) {
        engine::Transform* target = hitInfo.transform();
        // A hit on an object without the component yields null and clears the current target; only
        // the miss branch below calls MouseExit.
        GoMouseEvent* found = target != nullptr ? target->gameObject()->GetComponent<GoMouseEvent>() : nullptr;
        curMouseEvent = found;
        mouseEvent = found;
    } else {
        hitInfo = {};
        if (GoMouseEvent* left = curMouseEvent.get()) left->MouseExit();
        curMouseEvent = nullptr;
    }

    if (engine::Input::GetMouseButtonDown(0)) {
        // A live recorded target blocks a new press until a release clears it.
        if (clickMouseEvent.get() == nullptr && curMouseEvent.get() != nullptr) {
            clickMouseEvent = curMouseEvent;
            curMouseEvent.get()->MouseDown();
        }
    } else if (engine::Input::GetMouseButtonUp(0)) {
        GoMouseEvent* pressedOn = clickMouseEvent.get();
        // The null check comes first because two empty references would otherwise compare equal.
        if (pressedOn != nullptr && curMouseEvent.get() == pressedOn) pressedOn->MouseUpAsButton();
        // The click callback may have destroyed it.
        if (GoMouseEvent* still = clickMouseEvent.get()) still->MouseUp();
        clickMouseEvent = nullptr;
    }
}

}  // namespace Qolibs
