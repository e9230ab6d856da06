/*
 * Keeps a capsule's measures as they were set and leaves their interpretation to MakeCapsuleShape,
 * which takes absolute values and clamps. Every setter marks the shape stale, since each value
 * feeds either the shape or its placement.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/CapsuleShape.h"
#include "engine/assets/FieldTable.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& center) {
    mCenter = center;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    mRadius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    mHeight = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    // Stored unclamped, so direction() may return a value outside 0 to 2 although the shape is
    // built with the nearest axis.
    mDirection = direction;
    ShapeChanged();
}

std::optional<collision::Shape> CapsuleCollider::BuildShape(const Vector3& scale) const {
    // With radius 0.5, height 2 and scale 1 the cap centres lie 1 apart; with radius 1 the
    // distance is 0, leaving a sphere.
    return MakeCapsuleShape(mRadius, mHeight, mDirection, scale);
}

const FieldTable<CapsuleCollider>& CapsuleCollider::Fields() {
    static const auto table = FieldTable<CapsuleCollider>()
            .Include(Collider::Fields())
            .Property("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter)
            .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
            .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
            .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
    return table;
}

}  // namespace engine
