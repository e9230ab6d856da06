#pragma once
// Conversions between the collision interface's glm values and Bullet's, and the owner an object
// carries, for the collision module's sources only.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/CollisionInterface.h"

namespace engine::collision {

inline btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBullet(const Pose& pose) { return btTransform(ToBullet(pose.rotation), ToBullet(pose.position)); }
inline glm::vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

inline void* Owner(const btCollisionObject* object) { return object->getUserPointer(); }

}  // namespace engine::collision
