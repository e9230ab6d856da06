#pragma once
// Plane and sector geometry for the scripts: inside an ellipse, a rectangle placed on one, and
// whether a target lies within an attacker's reach and opening angle. Stateless.
namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace Qolibs {

class MathUtil {
public:
    // Strictly inside: a point on the ellipse is not.
    static bool IsInOval(float centerX, float centerY, float radiusX, float radiusY, float targetX, float targetY);
    // The anchored position on the ellipse at angle degrees, 0 at its +X end, counter-clockwise.
    static void UIPosOval(float centerX, float centerY, float radiusX, float radiusY, float angle,
                          engine::RectTransform& trans);
    // Within attackerRadius and within half of attackerAngle (the full opening, degrees) of the
    // attacker's forward axis, both strictly. At one position the angle counts as 90 degrees.
    static bool isInUmbrella(const engine::Transform& attackedTrans, const engine::Transform& attackerTrans,
                             float attackerAngle, float attackerRadius);
};

}  // namespace Qolibs
