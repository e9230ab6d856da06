/*
 * Resolves a hit to the body or transform it counts for, reading the watched collider once per
 * call so that a destroyed one gives nullptr.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const {
    const Collider* hit = collider();
    return hit != nullptr ? hit->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    const Collider* hit = collider();
    if (hit == nullptr) return nullptr;
    if (const Rigidbody* body = hit->attachedRigidbody()) return &body->transform();
    return &hit->transform();
}

}  // namespace engine
