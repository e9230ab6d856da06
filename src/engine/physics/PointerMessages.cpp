/*
 * Finds the collider under the mouse through the front screen camera and sends exit, press and
 * release messages to its object. The hovered and pressed colliders are remembered from one Run to
 * the next, so a release reaches the collider that took the press even when the pointer has left
 * it.
 */
#include "engine/physics/PointerMessages.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMessages.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Held weakly, because either collider may be destroyed between two runs.
struct PointerState {
    Weak<Collider> hovered;
    Weak<Collider> pressed;
};

PointerState& state() {
    static PointerState s;
    return s;
}

GameObject* Receiver(const RaycastHit& hit) {
    Transform* transform = hit.transform();
    return transform != nullptr ? transform->gameObject() : nullptr;
}

// Goes through a RaycastHit so that a remembered collider resolves to the same object a ray hit on
// it would.
GameObject* Receiver(Collider* collider) {
    if (collider == nullptr) return nullptr;
    RaycastHit hit;
    hit.hitCollider = collider;
    return Receiver(hit);
}

void Send(Collider* collider, void (MonoBehaviour::*message)()) {
    if (GameObject* receiver = Receiver(collider)) PhysicsMessages::Pointer(*receiver, message);
}

}  // namespace

Camera* PointerMessages::ScreenCamera() {
    Camera* front = nullptr;
    Camera::all().ForEach([&front](Camera& camera) {
        // With depths 0, 1 and 1 the third camera wins.
        if (!camera.isActiveAndEnabled() || camera.targetTexture() != nullptr) return;
        // Later cameras of equal depth render over earlier ones.
        if (front == nullptr || camera.depth() >= front->depth()) front = &camera;
    });
    return front;
}

void PointerMessages::Run() {
    PointerState& s = state();
    Collider* current = nullptr;
    if (Camera* camera = ScreenCamera()) {
        RaycastHit hit;
        if (Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), &hit)) current = hit.collider();
    }
    if (Collider* left = s.hovered.get(); left != nullptr && left != current) Send(left, &MonoBehaviour::OnMouseExit);
    s.hovered = current;
    if (Input::GetMouseButtonDown(0)) {
        if (current != nullptr) {
            // A press over nothing leaves this alone.
            s.pressed = current;
            Send(current, &MonoBehaviour::OnMouseDown);
        }
    } else if (Input::GetMouseButtonUp(0)) {
        Collider* pressed = s.pressed.get();
        s.pressed = nullptr;
        if (pressed == nullptr) return;
        // OnMouseUpAsButton may destroy the collider, so OnMouseUp looks it up again.
        const Weak<Collider> held(pressed);
        // Pressed on one collider and released over another, the first hears OnMouseUp only.
        if (pressed == current) Send(pressed, &MonoBehaviour::OnMouseUpAsButton);
        Send(held.get(), &MonoBehaviour::OnMouseUp);
    }
}

}  // namespace engine
