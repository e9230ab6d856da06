/*
 * Builds a circle for the 2D physics from a local radius. Its angle parameter stays unnamed
 * because turning a circle about its centre changes nothing, and a new radius takes effect at the
 * next MakeShape.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldTable.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    mRadius = radius;
    ShapeChanged();
}

physics2d::Shape CircleCollider2D::MakeShape(const Vector2& centre, float, const Vector2& scale) const {
    physics2d::Shape circle;
    circle.kind = physics2d::Shape::Kind::Circle;
    circle.centre = {centre.x, centre.y};
    // A circle cannot stretch, so the larger scale wins: radius 0.5 at scale (2, -3) gives 1.5.
    circle.radius = std::fabs(mRadius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return circle;
}

const FieldTable<CircleCollider2D>& CircleCollider2D::Fields() {
    static const auto table = FieldTable<CircleCollider2D>()
            .Include(Collider2D::Fields())
            .Property("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius);
    return table;
}

}  // namespace engine
