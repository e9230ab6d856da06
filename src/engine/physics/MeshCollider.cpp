/*
 * Hands its points to the collision world as a convex hull, scaled when the shape is built;
 * mPoints itself stays in local units.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/assets/FieldTable.h"

namespace engine {

void MeshCollider::SetPoints(std::vector<Vector3> points) {
    mPoints = std::move(points);
    // Must follow the assignment, so that a shape built from here on sees the new points.
    ShapeChanged();
}

std::optional<collision::Shape> MeshCollider::BuildShape(const Vector3& scale) const {
    if (mPoints.empty()) return std::nullopt;
    collision::Shape hull;
    hull.kind = collision::Shape::Kind::Hull;
    hull.points.reserve(mPoints.size());
    // Under scale (2, 1, 1) the point (1, 2, 3) goes in as (2, 2, 3).
    for (const Vector3& point : mPoints) hull.points.push_back(Vector3::Scale(point, scale).glm());
    return hull;
}

const FieldTable<MeshCollider>& MeshCollider::Fields() {
    static const auto table = FieldTable<MeshCollider>()
            .Include(Collider::Fields())
            .Property("convex", &MeshCollider::convex, &MeshCollider::SetConvex)
            .Property("points", &MeshCollider::points, &MeshCollider::SetPoints);
    return table;
}

}  // namespace engine
