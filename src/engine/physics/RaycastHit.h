#pragma once
// What a cast hit: the point, the surface normal there, how far along the cast, and the collider.
// The collider is watched, so a record kept past the collider's destroy reads it as gone.
#include "engine/math/Vector3.h"
#include "engine/scene/Weak.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Weak<Collider> hitCollider;

    // nullptr when nothing was hit or the collider is gone.
    Collider* collider() const { return hitCollider.get(); }
    Rigidbody* rigidbody() const;
    // The transform of the collider's body where it has one, else the collider's own.
    Transform* transform() const;
};

}  // namespace engine
