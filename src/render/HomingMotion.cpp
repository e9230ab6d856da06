/*
 * Computes a wobble offset, a corrected speed and a single step from their arguments alone,
 * keeping no state between calls.
 */
#include "render/HomingMotion.h"

#include <cmath>
#include <numbers>

namespace QoEffect {

// All four planes give a zero offset at t = 0, since both sines start at 0.
engine::Vector3 WobbleOffset(RandomMoveCoordinates plane, const WobbleDraw& draw, float heightRate, float t,
                             const engine::Vector3& unchanged) {
    const float x = draw.radiusX * std::sin(t * draw.randomSpeed) * static_cast<float>(draw.direction2);
    const float y = draw.radiusY *
                    std::sin(std::sin(t * draw.deltaSpeed) + t * draw.randomSpeed +
                             t * static_cast<float>(draw.direction1) * std::numbers::pi_v<float> / 2) *
                    static_cast<float>(draw.direction3);
    switch (plane) {
        case RandomMoveCoordinates::XY:
            return {x, y, 0};
        case RandomMoveCoordinates::XZ:
            return {x, 0, y};
        case RandomMoveCoordinates::YZ:
            return {0, x * heightRate, y};
        // The vertical axis takes the x wave here, but the y wave in XYZ.
        case RandomMoveCoordinates::XYZ:
            return {x, y * heightRate, (x + y) * 0.5f * static_cast<float>(draw.direction1)};
        case RandomMoveCoordinates::None:
            break;
    }
    return unchanged;
}

float RescaledSpeed(float speed, float distance, float allTime) {
    if (speed <= 0) return speed;
    // Flight time at this speed as a share of allTime. For distance 20 and allTime 2, speed 5
    // gives 2 and returns 10; speed 20 gives 0.5 and returns 100.
    const float ratio = distance / speed / allTime;
    return ratio > 1 ? speed * ratio : speed * ratio * 10;
}

engine::Vector3 MoveTowards(const engine::Vector3& from, const engine::Vector3& to, float step) {
    const engine::Vector3 towards = to - from;
    const float distance = towards.magnitude();
    // The zero test comes first, so the division below never sees a distance of 0, even with a
    // negative step.
    if (distance == 0 || step >= distance) return to;
    return from + towards * (step / distance);
}

}  // namespace QoEffect
