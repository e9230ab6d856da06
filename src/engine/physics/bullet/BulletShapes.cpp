/*
 * Turns an interface shape into the matching Bullet shape, owned by the caller.
 */
#include "engine/physics/bullet/BulletShapes.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet/BulletConvert.h"

namespace engine::collision {
namespace {
// Bullet pads a hull by its margin; GJK ray casts miss a hull without one, so it is kept tiny.
constexpr float kHullMargin = 1e-4f;

std::unique_ptr<btCollisionShape> BuildHull(const std::vector<glm::vec3>& points) {
    auto hull = std::make_unique<btConvexHullShape>();
    // false puts off the bounds update, which would otherwise run for each point; recalcLocalAabb
    // does it once at the end.
    for (const glm::vec3& point : points) hull->addPoint(ToBullet(point), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    return hull;
}

// Bullet's height leaves out the caps: radius 0.5 and between 1 make a capsule 2 long. An axis
// other than 0 or 2 gives Y.
std::unique_ptr<btCollisionShape> BuildCapsule(float radius, float between, int axis) {
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, between);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, between);
        default:
            return std::make_unique<btCapsuleShape>(radius, between);
    }
}
}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const Shape& shape) {
    switch (shape.kind) {
        case Shape::Kind::Box:
            return std::make_unique<btBoxShape>(ToBullet(shape.halfExtents));
        case Shape::Kind::Capsule:
            return BuildCapsule(shape.radius, shape.between, shape.axis);
        case Shape::Kind::Hull:
            return BuildHull(shape.points);
        case Shape::Kind::Sphere:
            break;
    }
    // Outside the switch so that every path returns a shape; a kind without a case would become a
    // sphere too.
    return std::make_unique<btSphereShape>(shape.radius);
}

}  // namespace engine::collision
