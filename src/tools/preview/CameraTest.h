#pragma once
// Orbits its own camera around `pos` while the right mouse button is dragged (yaw about the world
// up axis, pitch about the camera's right axis, `rotateSpeed` degrees a pixel; the first frame of
// a drag takes the mouse where it is, so nothing jumps), and draws a reference grid as gizmo
// lines in the editor's gizmo pass. The editor-only fields drive nothing here. Main thread only.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

struct Vector2Int {
    int x = 0;
    int y = 0;
};

class CameraTest final : public engine::MonoBehaviour, public engine::GizmoDrawer {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<CameraTest>& Fields();

    // The editor's gizmo pass: the centre rectangle and axes, and the grid, in `meshColor`.
    void OnDrawGizmos() override;

    bool move = false;
    float moveSpeed = 5;
    float rotateSpeed = 0.1f;
    engine::Vector2 xAnglesMinAndMax{5, 60};
    engine::Vector3 angle{45, 45, 0};
    float scrollWheelSpeed = 10;
    engine::Vector2 disMinMax{5, 30};
    float dis = 0;
    // The orbit centre.
    engine::Vector3 pos;
    engine::Vector3 mousePos;
    engine::Weak<engine::Camera> cam;
    bool showCenterMesh = false;
    bool showMesh = false;
    float meshHeight = 0;
    float meshSize = 0.5f;
    Vector2Int meshNumber{10, 10};
    engine::Color meshColor{0, 1, 0, 1};

protected:
    void Start() override;
    void Update() override;

private:
    void DrawCentre() const;
    void DrawGrid();
};
