/*
 * Stores a sphere's centre and radius, reports each change through ShapeChanged, and builds the
 * scaled collision shape on request.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldTable.h"

namespace engine {

// Stored before ShapeChanged, so a shape read from then on has the new value.
void SphereCollider::SetCenter(const Vector3& center) {
    mCenter = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    mRadius = radius;
    ShapeChanged();
}

std::optional<collision::Shape> SphereCollider::BuildShape(const Vector3& scale) const {
    // Signs are dropped, so mirroring does not matter: scale (1, -3, 2) with radius 0.5 gives 3 *
    // 0.5 = 1.5.
    const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    collision::Shape sphere;
    sphere.kind = collision::Shape::Kind::Sphere;
    sphere.radius = std::fabs(mRadius) * largest;
    return sphere;
}

const FieldTable<SphereCollider>& SphereCollider::Fields() {
    static const auto table = FieldTable<SphereCollider>()
            .Include(Collider::Fields())
            .Property("center", &SphereCollider::center, &SphereCollider::SetCenter)
            .Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
    return table;
}

}  // namespace engine
