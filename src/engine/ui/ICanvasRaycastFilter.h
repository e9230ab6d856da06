#pragma once
#include "engine/math/Vector2.h"

namespace engine {

class Camera;

// A component that can refuse a raycast that hits the graphics of its object and below.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint, Camera* eventCamera) const = 0;
};

}  // namespace engine
