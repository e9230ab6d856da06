#include "engine/physics/PhysicsMessages.h"

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/runtime/Dispatch.h"

namespace engine {
namespace {
// behaviours: the object's behaviours, gathered before any callback runs.
template <class Pick>
void Deliver(GameObject& receiver, const std::vector<MonoBehaviour*>& behaviours, Pick pick) {
    // What the callbacks destroy keeps its memory until this scope closes, so the list of the
    // object's behaviours, and the object itself, stay safe to read between the callbacks.
    const DispatchScope scope;
    for (MonoBehaviour* behaviour : behaviours) {
        if (behaviour->IsDestroyed() || !receiver.activeInHierarchy()) continue;
        pick(*behaviour);
    }
}

template <class Pick>
void Deliver(GameObject& receiver, Pick pick) {
    if (receiver.IsDestroyed() || !receiver.activeInHierarchy()) return;
    Deliver(receiver, receiver.GetComponents<MonoBehaviour>(), pick);
}

// A collider's object, through the list of behaviours the collider keeps.
template <class Pick>
void Deliver(const Collider& receiver, Pick pick) {
    GameObject& object = *receiver.gameObject();
    if (object.IsDestroyed() || !object.activeInHierarchy()) return;
    const Collider::Hearers hearers = receiver.hearers();
    Deliver(object, *hearers, pick);
}

template <class Arg>
using Handler = void (MonoBehaviour::*)(Arg);

template <class Arg>
Handler<Arg> Choose(ContactPhase phase, Handler<Arg> enter, Handler<Arg> stay, Handler<Arg> exit) {
    switch (phase) {
        case ContactPhase::Enter:
            return enter;
        case ContactPhase::Stay:
            return stay;
        case ContactPhase::Exit:
            return exit;
    }
    return exit;
}
}  // namespace

// Friendship is not inherited by the helpers above, so each entry point names the handlers itself.
void PhysicsMessages::Trigger(const Collider& receiver, ContactPhase phase, Collider* other) {
    const auto handler = Choose<Collider*>(phase, &MonoBehaviour::OnTriggerEnter, &MonoBehaviour::OnTriggerStay,
                                           &MonoBehaviour::OnTriggerExit);
    Deliver(receiver, [&](MonoBehaviour& b) { b.Guarded([&] { (b.*handler)(other); }); });
}

void PhysicsMessages::Collide(const Collider& receiver, ContactPhase phase, const Collision& collision) {
    const auto handler = Choose<const Collision&>(phase, &MonoBehaviour::OnCollisionEnter,
                                                  &MonoBehaviour::OnCollisionStay, &MonoBehaviour::OnCollisionExit);
    Deliver(receiver, [&](MonoBehaviour& b) { b.Guarded([&] { (b.*handler)(collision); }); });
}

void PhysicsMessages::Trigger2D(GameObject& receiver, ContactPhase phase, Collider2D* other) {
    const auto handler = Choose<Collider2D*>(phase, &MonoBehaviour::OnTriggerEnter2D, &MonoBehaviour::OnTriggerStay2D,
                                             &MonoBehaviour::OnTriggerExit2D);
    Deliver(receiver, [&](MonoBehaviour& b) { b.Guarded([&] { (b.*handler)(other); }); });
}

void PhysicsMessages::Collide2D(GameObject& receiver, ContactPhase phase, const Collision2D& collision) {
    const auto handler =
        Choose<const Collision2D&>(phase, &MonoBehaviour::OnCollisionEnter2D, &MonoBehaviour::OnCollisionStay2D,
                                   &MonoBehaviour::OnCollisionExit2D);
    Deliver(receiver, [&](MonoBehaviour& b) { b.Guarded([&] { (b.*handler)(collision); }); });
}

void PhysicsMessages::Pointer(GameObject& receiver, void (MonoBehaviour::*message)()) {
    Deliver(receiver, [&](MonoBehaviour& b) { b.Guarded([&] { (b.*message)(); }); });
}

}  // namespace engine
