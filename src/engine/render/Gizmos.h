#pragma once
// The editor's gizmo lines, recorded as data: each line keeps the colour that was current when
// it was drawn. In an editor run the player clears the record after the cameras have rendered and
// asks every behaviour on an active object that is a GizmoDrawer to draw, so the record holds
// that frame's gizmos. Main thread only.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

struct GizmoLine {
    Vector3 from;
    Vector3 to;
    Color color;
};

// A behaviour that draws scene gizmos in the editor.
class GizmoDrawer {
public:
    virtual void OnDrawGizmos() = 0;

protected:
    ~GizmoDrawer() = default;
};

class Gizmos {
public:
    static Color color();
    static void SetColor(const Color& color);
    static void DrawLine(const Vector3& from, const Vector3& to);
    static const std::vector<GizmoLine>& lines();
    // Forgets the lines and goes back to white.
    static void Clear();
};

}  // namespace engine
