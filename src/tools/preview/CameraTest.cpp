/*
 * Turns right-button mouse drags into a camera orbit around a fixed point and draws reference
 * lines for the editor. Start binds the component to the camera on its own object; Update compares
 * the mouse with the position stored in mousePos and applies the difference as yaw, then pitch. A
 * zero mousePos doubles as the mark that no drag is in progress. The gizmo pass is independent of
 * the camera and works from the mesh fields.
 */
#include "tools/preview/CameraTest.h"

#include "engine/assets/FieldTable.h"
#include "engine/input/Input.h"
#include "engine/render/Gizmos.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// Lets the field table handle a Vector2Int as an array of its two members, x first. It must stay
// above Fields(), because a specialization has to be declared before its first use would
// instantiate the general template.
template <>
struct engine::FieldCodec<Vector2Int> : engine::MemberArray<Vector2Int, &Vector2Int::x, &Vector2Int::y> {};

namespace {

constexpr int kRightButton = 1;

}  // namespace

const engine::FieldTable<CameraTest>& CameraTest::Fields() {
    using T = CameraTest;
    static const engine::FieldTable<T> table = engine::FieldTable<T>()
                                                   .Value("move", &T::move)
                                                   .Value("moveSpeed", &T::moveSpeed)
                                                   .Value("rotateSpeed", &T::rotateSpeed)
                                                   .Value("xAnglesMinAndMax", &T::xAnglesMinAndMax)
                                                   .Value("angle", &T::angle)
                                                   .Value("scrollWheelSpeed", &T::scrollWheelSpeed)
                                                   .Value("disMinMax", &T::disMinMax)
                                                   .Value("dis", &T::dis)
                                                   .Value("pos", &T::pos)
                                                   .Value("mousePos", &T::mousePos)
                                                   .Reference("cam", &T::cam)
                                                   .Value("showCenterMesh", &T::showCenterMesh)
                                                   .Value("showMesh", &T::showMesh)
                                                   .Value("meshHeight", &T::meshHeight)
                                                   .Value("meshSize", &T::meshSize)
                                                   .Value("meshNumber", &T::meshNumber)
                                                   .Value("meshColor", &T::meshColor);
    return table;
}

// Replaces whatever cam held with the camera on this object. Without one, cam is empty and Update
// does nothing, though the gizmos still draw.
void CameraTest::Start() {
    cam = engine::Weak<engine::Camera>(gameObject()->GetComponent<engine::Camera>());
    if (!cam) return;
    angle = cam->transform().eulerAngles();
    dis = (cam->transform().position() - pos).magnitude();
}

void CameraTest::Update() {
    if (!cam) return;
    using engine::Input;
    if (!Input::GetMouseButton(kRightButton)) {
        // Clearing the stored position ends the drag, so the next press starts from a fresh one.
        mousePos = {};
        return;
    }
    const engine::Vector3 mouse = Input::mousePosition();
    // Compares the squared length with a tiny threshold, in effect a test for zero. Pressing at
    // (400, 300) stores that point and turns by 0; moving to (410, 300) next frame yaws by 10 *
    // 0.1 = 1 degree.
    if (engine::Vector3::Dot(mousePos, mousePos) < 9.9999994e-11f) mousePos = mouse;
    engine::Transform& t = cam->transform();
    t.RotateAround(pos, engine::Vector3::up(), (mouse.x - mousePos.x) * rotateSpeed);
    // The right axis is read after the yaw, so the pitch uses the camera's new orientation. The
    // minus sign makes upward mouse movement a negative angle.
    t.RotateAround(pos, t.right(), -(mouse.y - mousePos.y) * rotateSpeed);
    mousePos = mouse;
}

void CameraTest::OnDrawGizmos() {
    engine::Gizmos::SetColor(meshColor);
    if (showCenterMesh) DrawCentre();
    if (showMesh) DrawGrid();
}

// Halves the counts as floats, so a count of 5 reaches from -2.5 to 2.5. The rectangle lies at
// meshHeight; the three axis lines cross at the world origin.
void CameraTest::DrawCentre() const {
    const float x = static_cast<float>(meshNumber.x) / 2;
    const float z = static_cast<float>(meshNumber.y) / 2;
    const float h = meshHeight;
    engine::Gizmos::DrawLine({-x, h, -z}, {x, h, -z});
    engine::Gizmos::DrawLine({x, h, -z}, {x, h, z});
    engine::Gizmos::DrawLine({x, h, z}, {-x, h, z});
    engine::Gizmos::DrawLine({-x, h, z}, {-x, h, -z});
    engine::Gizmos::DrawLine({1, 0, 0}, {-1, 0, 0});
    engine::Gizmos::DrawLine({0, 1, 0}, {0, -1, 0});
    engine::Gizmos::DrawLine({0, 0, 1}, {0, 0, -1});
}

// Not const, because counts of zero or less are raised to 1 in the field itself. A cell size of
// zero or less draws nothing.
void CameraTest::DrawGrid() {
    if (meshNumber.x <= 0) meshNumber.x = 1;
    if (meshNumber.y <= 0) meshNumber.y = 1;
    if (meshSize <= 0) return;
    // Integer halving: an odd count puts the grid half a cell off centre.
    const float left = -meshSize * static_cast<float>(meshNumber.x / 2);
    // With a cell size of 0.5, ten cells run from -2.5 to 2.5, and five run from -1 to 1.5.
    const float back = -meshSize * static_cast<float>(meshNumber.y / 2);
    const float right = left + meshSize * static_cast<float>(meshNumber.x);
    const float front = back + meshSize * static_cast<float>(meshNumber.y);
    // Inclusive bound: ten cells need eleven lines. Computing positions from the edge by index
    // avoids accumulating rounding error.
    for (int i = 0; i <= meshNumber.x; ++i) {
        const float x = left + meshSize * static_cast<float>(i);
        engine::Gizmos::DrawLine({x, meshHeight, back}, {x, meshHeight, front});
    }
    for (int j = 0; j <= meshNumber.y; ++j) {
        const float z = back + meshSize * static_cast<float>(j);
        engine::Gizmos::DrawLine({left, meshHeight, z}, {right, meshHeight, z});
    }
}
