/*
 * Turns a local centre and size into a box for the 3D collision world. Both setters mark the shape
 * stale through ShapeChanged, and the field table is given those same setters, so BuildShape can
 * work from the current size alone.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/assets/FieldTable.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& center) {
    mCenter = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    mSize = size;
    ShapeChanged();
}

std::optional<collision::Shape> BoxCollider::BuildShape(const Vector3& scale) const {
    const Vector3 half = Vector3::Scale(mSize, scale) * 0.5f;
    collision::Shape box;
    box.kind = collision::Shape::Kind::Box;
    // A mirrored scale makes the product negative, while an extent is a plain distance: size 2 at
    // scale -3 gives -3, stored as 3.
    box.halfExtents = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    return box;
}

const FieldTable<BoxCollider>& BoxCollider::Fields() {
    static const auto table = FieldTable<BoxCollider>()
            .Include(Collider::Fields())
            .Property("center", &BoxCollider::center, &BoxCollider::SetCenter)
            .Property("size", &BoxCollider::size, &BoxCollider::SetSize);
    return table;
}

}  // namespace engine
