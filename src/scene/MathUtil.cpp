/*
 * Does ellipse and sector geometry on plain floats and transforms, keeping no state between calls.
 * UIPosOval computes its point and leaves the placing to TransQuick.
 */
#include "scene/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "scene/TransQuick.h"

namespace Qolibs {

bool MathUtil::IsInOval(float centerX, float centerY, float radiusX, float radiusY, float targetX, float targetY) {
    const float dx = centerX - targetX;
    const float dy = centerY - targetY;
    // With radii 4 and 2, an offset of (2, 1) gives 4/16 + 1/4 = 0.5 and is inside; (4, 0) gives
    // exactly 1 and is not.
    return dx * dx / (radiusX * radiusX) + dy * dy / (radiusY * radiusY) < 1;
}

void MathUtil::UIPosOval(float centerX, float centerY, float radiusX, float radiusY, float angle,
                         engine::RectTransform& trans) {
    const float theta = angle * std::numbers::pi_v<float> / 180;
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    // Distance from the centre to the ellipse along the ray at theta, so angle is the true
    // direction seen from the centre. Radii 4 and 2 at 90 degrees give 8 / sqrt(16) = 2.
    const float r = radiusX * radiusY / std::sqrt((s * radiusX) * (s * radiusX) + (c * radiusY) * (c * radiusY));
    TransQuick::Ins().UIPos(trans, centerX + c * r, centerY + s * r);
}

bool MathUtil::isInUmbrella(const engine::Transform& attackedTrans, const engine::Transform& attackerTrans,
                            float attackerAngle, float attackerRadius) {
    const engine::Vector3 v = attackedTrans.position() - attackerTrans.position();
    const float dist = v.magnitude();
    // A distance near zero keeps the zero vector instead of dividing by it; the dot product is
    // then 0, which is where the 90 degrees come from.
    const engine::Vector3 dir = dist > 0.00001f ? v / dist : engine::Vector3{};
    // Rounding can put the cosine of a target dead ahead just above 1, where arccos has no angle.
    const double cosine = std::clamp<double>(engine::Vector3::Dot(dir, attackerTrans.forward()), -1.0, 1.0);
    const double angle = std::acos(cosine) * 180.0 / std::numbers::pi;
    return attackerAngle * 0.5 > angle && dist < attackerRadius;
}

}  // namespace Qolibs
