#pragma once
// Turns a transform about the axis through a world point: its position swings round the point
// and its rotation turns by the same amount. Main thread only.
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

inline void RotateAround(engine::Transform& t, const engine::Vector3& centre, const engine::Vector3& axis, float degrees) {
    const engine::Quaternion turn = engine::Quaternion::AngleAxis(degrees, axis);
    t.SetPosition(centre + turn * (t.position() - centre));
    t.SetRotation(turn * t.rotation());
}
