#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>
#include "engine/assets/FieldTable.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    mRadius = radius;
    ShapeChanged();
}

std::unique_ptr<b2Shape> CircleCollider2D::MakeShape(const Vector2& centre, float, const Vector2& scale) const {
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_radius = std::fabs(mRadius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    circle->m_p.Set(centre.x, centre.y);
    return circle;
}

const FieldTable<CircleCollider2D>& CircleCollider2D::Fields() {
    static const auto table = FieldTable<CircleCollider2D>()
            .Include(Collider2D::Fields())
            .Property("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius);
    return table;
}

}  // namespace engine
