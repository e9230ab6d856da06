#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>
#include "engine/assets/FieldTable.h"

namespace engine {

void SphereCollider::SetCenter(const Vector3& center) {
    mCenter = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    mRadius = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) const {
    const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return std::make_unique<btSphereShape>(std::fabs(mRadius) * largest);
}

const FieldTable<SphereCollider>& SphereCollider::Fields() {
    static const auto table = FieldTable<SphereCollider>()
            .Include(Collider::Fields())
            .Property("center", &SphereCollider::center, &SphereCollider::SetCenter)
            .Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
    return table;
}

}  // namespace engine
