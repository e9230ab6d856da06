/*
 * Runs a small state machine, one step per frame, over a single angle. Update rebuilds the pointer
 * ray, and Cast tests it against one layer at a time, leaving its result in the shared hitInfo.
 * Press records the reference point, Drag derives endAngle from it, Return steps endAngle back
 * towards startAngle, and Turn writes it to the transform. SectorCheck reads the angle last, and
 * only if the state still allows it, because the script callbacks may change dragState.
 */
#include "scene/view/RecruitDrag.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldTable.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "scene/physics/PhysicsInputUtil.h"

namespace Qolibs {
namespace {

engine::Vector3 PointerPosition() {
    // A mobile platform without a touch falls through to the mouse position, so Update still has a
    // point to cast from.
    if (engine::Application::isMobilePlatform() && engine::Input::touchCount() > 0) {
        const engine::Vector2 touch = engine::Input::GetTouch(0).position;
        return {touch.x, touch.y, 0};
    }
    return engine::Input::mousePosition();
}

// The unsigned angle between two vectors in degrees; 0 when either is (nearly) zero.
float UnsignedAngle(const engine::Vector3& a, const engine::Vector3& b) {
    const double lengths = std::sqrt(double(engine::Vector3::Dot(a, a)) * double(engine::Vector3::Dot(b, b)));
    if (lengths < 1e-15) return 0;
    // Rounding can push the quotient just past 1 or -1, where acos would return NaN.
    const double cosine = std::clamp(double(engine::Vector3::Dot(a, b)) / lengths, -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * 57.29578);
}

}  // namespace

void RecruitDrag::Start() {
    // The rest angle is read once; later changes to the transform do not move it.
    if (engine::Transform* rotated = m_RotateTran.get()) startAngle = rotated->localEulerAngles().y;
}

void RecruitDrag::Update() {
    if (dragState != kReady && dragState != kDragging && dragState != kReturning) return;
    engine::Camera* camera = m_RatcastCamera.get();
    // Return dereferences the curve unchecked and relies on this test.
    if (m_RotateTran.get() == nullptr || camera == nullptr || !m_ResertSpeedCurve) return;
    mousePosition = PointerPosition();
    ray = camera->ScreenPointToRay(mousePosition);
    switch (dragState) {
        case kReady:
            Press();
            if (dragState == kDragging) SectorCheck();
            break;
        case kDragging:
            Drag();
            SectorCheck();
            break;
        case kReturning:
            Return(engine::Time::deltaTime());
            // On arrival the state is locked, or whatever the reset handler made it, so the final
            // snap to rest raises no drag event unless a handler has set an active state.
            if (dragState == kDragging || dragState == kReturning) SectorCheck();
            break;
    }
}

bool RecruitDrag::Cast(const char* layerName) {
    const int mask = PhysicsInputUtil::LayerBit(layerName);
    if (engine::Physics::Raycast(ray, &hitInfo, kRayLength, mask)) return true;
    // Clearing on a miss keeps an earlier hit from being taken for a current one.
    hitInfo = {};
    return false;
}

void RecruitDrag::Press() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    if (Cast("Ground") && hitInfo.transform() == m_DragTran.get()) {
        dragState = kDragging;
        if (auto call = m_StartEvent) call();
    }
    // Fetched after the start event, which may have destroyed the transform. The reference point
    // takes the pivot's height so that the drag angle is measured in a horizontal plane; if the
    // floor is missed, the previous point stays.
    engine::Transform* rotated = m_RotateTran.get();
    if (rotated != nullptr && Cast("Drag_floor")) startPos = {hitInfo.point.x, rotated->position().y, hitInfo.point.z};
}

void RecruitDrag::Drag() {
    if (engine::Input::GetMouseButton(0)) {
        engine::Transform* rotated = m_RotateTran.get();
        // Off the floor layer the last angle is held for the frame.
        if (!Cast("Drag_floor") || rotated == nullptr) return;
        const engine::Vector3 pivot = rotated->position();
        const engine::Vector3 current = engine::Vector3{hitInfo.point.x, pivot.y, hitInfo.point.z} - pivot;
        const engine::Vector3 start = startPos - pivot;
        // The cross product's vertical part gives the direction of turn: from (1, 0, 0) to (0, 0,
        // 1) it is -1, so endAngle becomes -90. The result stays within -180 to 180.
        dragDir = engine::Vector3::Dot(engine::Vector3::Cross(start, current), engine::Vector3::up()) < 0 ? -1 : 1;
        endAngle = UnsignedAngle(current, start) * static_cast<float>(dragDir);
        Turn();
    } else if (engine::Input::GetMouseButtonUp(0)) {
        resetTime = 0;
        dragState = kReturning;
    }
}

void RecruitDrag::Return(float deltaTime) {
    bool arrived = endAngle == startAngle;
    if (!arrived) {
        resetTime += deltaTime;
        // The curve value is used as a whole step per call and is not scaled by deltaTime. With
        // rest angle 0 and a steady step of 4, an angle of 10 goes to 6, then 2; 2 lies within one
        // step, so it snaps to 0 rather than overshooting.
        const float step = m_ResertSpeedCurve->Evaluate(resetTime);
        if (endAngle > startAngle + step)
            endAngle -= step;
        else if (endAngle < startAngle - step)
            endAngle += step;
        else
            arrived = true;
    }
    if (arrived) {
        // A release at the rest angle (a tap without moving) arrives at once, so scripts that
        // re-arm in the reset event are not left waiting.
        dragState = kLocked;
        endAngle = startAngle;
        // State and angle are settled before the call, so a handler's SetCanDrag(true) is not
        // overwritten.
        if (auto call = m_ResetEvent) call();
    }
    Turn();
}

void RecruitDrag::SectorCheck() {
    // Maps the signed angle to degrees travelled in the negative direction: -62 becomes 62, and 57
    // becomes 303.
    float a = endAngle > 0 ? 360 - endAngle : endAngle;
    a = std::abs(a);
    // Going more than 5 degrees past a boundary re-arms the event, so it fires once per crossing.
    // With sectors of 60, 62 leaves 2 and reports index 1, while 70 leaves 10 and re-arms. The
    // sector angle must exceed 5, or the remainder could never re-arm it.
    if (std::fmod(a, m_DragCallbackAngle) > 5) {
        canCallDragEvent = true;
    } else if (canCallDragEvent) {
        if (auto call = m_DragEvent) call(static_cast<int>(std::floor(a / m_DragCallbackAngle)));
        canCallDragEvent = false;
    }
}

void RecruitDrag::Turn() {
    if (engine::Transform* rotated = m_RotateTran.get()) rotated->SetLocalEulerAngles({0, endAngle, 0});
}

const engine::FieldTable<RecruitDrag>& RecruitDrag::Fields() {
    // Built on the first call and shared afterwards. The names are plain strings, so renaming a
    // member does not rename its field.
    static const auto table = engine::FieldTable<RecruitDrag>()
                                  .Reference("m_RotateTran", &RecruitDrag::m_RotateTran)
                                  .Reference("m_DragTran", &RecruitDrag::m_DragTran)
                                  .Reference("m_RatcastCamera", &RecruitDrag::m_RatcastCamera)
                                  .Value("m_DragCallbackAngle", &RecruitDrag::m_DragCallbackAngle)
                                  .Value("m_ResertSpeedCurve", &RecruitDrag::m_ResertSpeedCurve);
    return table;
}

}  // namespace Qolibs
