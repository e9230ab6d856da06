#pragma once
// A half-line from an origin along a unit direction.
#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
    Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction(direction.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }

    Vector3 origin;
    Vector3 direction;
};

}  // namespace engine
