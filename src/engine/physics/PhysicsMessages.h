#pragma once
// Hands contact and pointer events to the behaviours of one object, in component order, each
// through the engine's callback boundary. Behaviours destroyed meanwhile, and objects that are
// inactive, hear nothing. Main thread only.
#include "engine/physics/ContactPhase.h"

namespace engine {

class Collider;
class Collider2D;
class GameObject;
class MonoBehaviour;
struct Collision;
struct Collision2D;

class PhysicsMessages {
public:
    // The receiver is the object of a collider in the pair.
    static void Trigger(const Collider& receiver, ContactPhase phase, Collider* other);
    static void Collide(const Collider& receiver, ContactPhase phase, const Collision& collision);
    static void Trigger2D(GameObject& receiver, ContactPhase phase, Collider2D* other);
    static void Collide2D(GameObject& receiver, ContactPhase phase, const Collision2D& collision);
    // One of the pointer callbacks, e.g. &MonoBehaviour::OnMouseDown.
    static void Pointer(GameObject& receiver, void (MonoBehaviour::*message)());
};

}  // namespace engine
