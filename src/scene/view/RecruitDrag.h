#pragma once
// A drag-to-rotate turntable. A press whose ray hits m_DragTran's collider on the "Ground" layer
// starts a drag (StartEvent); while held, the pointer projected on the "Drag_floor" layer turns
// m_RotateTran about its local vertical axis by the angle swept from the press point; on release
// it turns back to the rest angle at the curve's speed (degrees per frame by seconds since
// release), then locks and raises ResetEvent. A release at the rest angle itself counts as
// arrival at once. Each sector of m_DragCallbackAngle degrees raises DragEvent with its index once
// within 5 degrees past its boundary. Only CanDrag(true) makes it ready again. A frame without
// the turned transform, the camera or the curve does nothing. Main thread only.
#include <functional>
#include <optional>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/AnimationCurve.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
class Camera;
template <class>
class FieldTable;
class Transform;
}  // namespace engine

namespace Qolibs {

class RecruitDrag final : public engine::MonoBehaviour {
public:
    static constexpr int kLocked = -1;
    static constexpr int kReady = 0;
    static constexpr int kDragging = 1;
    static constexpr int kReturning = 2;
    static constexpr float kRayLength = 200;

    engine::Weak<engine::Transform> m_RotateTran;
    engine::Weak<engine::Transform> m_DragTran;
    engine::Weak<engine::Camera> m_RatcastCamera;
    float m_DragCallbackAngle = 60;
    std::optional<engine::AnimationCurve> m_ResertSpeedCurve;
    float startAngle = 0;
    float endAngle = 0;
    int dragDir = 0;
    float resetTime = 0;
    int dragState = kReady;
    engine::RaycastHit hitInfo;
    engine::Ray ray{{}, {0, 0, 1}};
    engine::Vector3 startPos;
    std::function<void()> m_ResetEvent;
    std::function<void()> m_StartEvent;
    std::function<void(int)> m_DragEvent;
    bool canCallDragEvent = true;
    engine::Vector3 mousePosition;

    void SetCanDrag(bool canDrag) { dragState = canDrag ? kReady : kLocked; }
    void SetRaycastCamera(engine::Camera* camera) { m_RatcastCamera = camera; }

    static const engine::FieldTable<RecruitDrag>& Fields();

protected:
    void Start() override;
    void Update() override;

private:
    // Casts the pointer ray against one layer; true and hitInfo on a hit.
    bool Cast(const char* layerName);
    void Press();
    void Drag();
    void Return(float deltaTime);
    void SectorCheck();
    void Turn();
};

}  // namespace Qolibs
