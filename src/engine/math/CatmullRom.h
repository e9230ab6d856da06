#pragma once
// The uniform Catmull-Rom curve between p1 and p2 at t in 0..1, shaped by the neighbours p0 and p3.
#include "engine/math/Vector3.h"

namespace engine {

constexpr Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

}  // namespace engine
