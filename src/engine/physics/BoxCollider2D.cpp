/*
 * Builds a turned rectangle for the 2D physics from a local size, at the centre and angle the
 * caller passes in. Setting the size only marks the shape stale; the new size counts from the next
 * MakeShape.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/assets/FieldTable.h"

namespace engine {

void BoxCollider2D::SetSize(const Vector2& size) {
    mSize = size;
    ShapeChanged();
}

physics2d::Shape BoxCollider2D::MakeShape(const Vector2& centre, float angle, const Vector2& scale) const {
    physics2d::Shape box;
    box.kind = physics2d::Shape::Kind::Box;
    box.centre = {centre.x, centre.y};
    box.angle = angle;
    // Halved because extents run from the centre, and unsigned so that mirroring keeps the box:
    // size 3 at scale -2 gives 3.
    box.halfExtents = {std::fabs(mSize.x * scale.x) / 2, std::fabs(mSize.y * scale.y) / 2};
    return box;
}

const FieldTable<BoxCollider2D>& BoxCollider2D::Fields() {
    static const auto table = FieldTable<BoxCollider2D>()
            .Include(Collider2D::Fields())
            .Property("size", &BoxCollider2D::size, &BoxCollider2D::SetSize);
    return table;
}

}  // namespace engine
