#include "engine/physics/PhysicsMessages.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
namespace {
template <class Pick>
void Deliver(GameObject& receiver, Pick pick) {
    if (receiver.IsDestroyed() || !receiver.activeInHierarchy()) return;
    std::vector<Weak<MonoBehaviour>> behaviours;
    for (MonoBehaviour* behaviour : receiver.GetComponents<MonoBehaviour>()) behaviours.emplace_back(behaviour);
    for (const Weak<MonoBehaviour>& weak : behaviours) {
        MonoBehaviour* behaviour = weak.get();
        if (behaviour == nullptr || behaviour->IsDestroyed() || !receiver.activeInHierarchy()) continue;
        pick(*behaviour);
    }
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
void PhysicsMessages::Trigger(GameObject& receiver, ContactPhase phase, Collider* other) {
    const auto handler = Choose<Collider*>(phase, &MonoBehaviour::OnTriggerEnter, &MonoBehaviour::OnTriggerStay,
                                           &MonoBehaviour::OnTriggerExit);
    Deliver(receiver, [&](MonoBehaviour& b) { b.Guarded([&] { (b.*handler)(other); }); });
}

void PhysicsMessages::Collide(GameObject& receiver, ContactPhase phase, const Collision& collision) {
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
