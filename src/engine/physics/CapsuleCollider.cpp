#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/CapsuleShape.h"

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
    mDirection = direction;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) const {
    return MakeCapsuleShape(mRadius, mHeight, mDirection, scale);
}

}  // namespace engine
