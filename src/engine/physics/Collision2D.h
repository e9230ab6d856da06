#pragma once
// A solid 2D contact as one of its two objects hears it: collider, rigidbody, gameObject and
// transform are the other side's; otherCollider and otherRigidbody are the hearer's own.
namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
};

}  // namespace engine
