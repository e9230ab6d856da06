#pragma once
// A solid contact as one of its two objects hears it: everything here is about the other object.
namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // nullptr when the other object has no body.
    Rigidbody* rigidbody = nullptr;
};

}  // namespace engine
