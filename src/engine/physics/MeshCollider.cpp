#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/BulletConvert.h"
#include "engine/assets/FieldTable.h"

namespace engine {
namespace {
// Bullet pads a hull by its margin; GJK ray casts miss a hull without one, so it is kept tiny.
constexpr float kHullMargin = 1e-4f;
}  // namespace

void MeshCollider::SetPoints(std::vector<Vector3> points) {
    mPoints = std::move(points);
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) const {
    if (mPoints.empty()) return nullptr;
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& point : mPoints) hull->addPoint(ToBullet(Vector3::Scale(point, scale)), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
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
