/*
 * Gives scene objects their id and lifeline, and passes destroy requests on to the registry.
 * Destroy marks the object before queueing it, while the timed form queues it unmarked with a
 * time. Instantiate copies, places, parents and lastly sets the active state, so that state is
 * applied to a copy already in its place.
 */
#include "engine/scene/Object.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
// Atomic, so objects constructed on different threads still draw different ids.
std::atomic<int> gNextInstanceId{1};

bool RefuseTransform(Object* object) {
    // Mostly a whole scene object is destroyed: its exact type answers at once, where the cast
    // would walk the object's bases looking for a transform.
    if (typeid(*object) == typeid(GameObject) || dynamic_cast<Transform*>(object) == nullptr) return false;
    Debug::LogError("A Transform is destroyed only with its GameObject: \"" + object->name() + "\"");
    return true;
}

}  // namespace

Object::Object(std::string name, std::shared_ptr<Lifeline> lifeline)
    : mInstanceId(gNextInstanceId++),
      mName(std::move(name)),
      mLifeline(lifeline ? std::move(lifeline) : std::make_shared<Lifeline>()) {}

// Runs after the derived destructors, so weak references that must fail earlier need Expire called
// before deletion.
Object::~Object() { Expire(); }

// Tests mTearingDown rather than mDestroyed, because a destroy request may have set mDestroyed
// long before the teardown begins.
bool Object::BeginTeardown() {
    if (mTearingDown) return false;
    mTearingDown = true;
    mDestroyed = true;
    return true;
}

void Object::Destroy(Object* object) {
    if (object == nullptr || object->IsDestroyed() || RefuseTransform(object)) return;
    object->MarkDestroyRequested();
    SceneRegistry::Instance().DeferDestroy(object);
}

void Object::Destroy(Object* object, float seconds) {
    if (seconds <= 0) return Destroy(object);
    if (object == nullptr || object->IsDestroyed()) return;
    SceneRegistry::Instance().DestroyAt(object, Time::time() + seconds);
}

// An object already marked destroyed is let through, so a pending deferred destroy can still be
// carried out at once.
void Object::DestroyImmediate(Object* object) {
    if (object == nullptr || RefuseTransform(object)) return;
    SceneRegistry::Instance().DestroyImmediate(object);
}

GameObject* Object::Instantiate(GameObject* original, Transform* parent, bool instantiateInWorldSpace) {
    if (original == nullptr || original->IsDestroyed()) {
        Debug::LogError("The object to instantiate is null or destroyed");
        return nullptr;
    }
    GameObject* copy = ObjectTemplate::Copy(*original);
    Transform& placed = copy->transform();
    // A root's local placement is its world placement, so world values are written as local ones.
    // With unrotated, unscaled parents, an original at local x 2 below a parent at x 10 gives a
    // root copy at 12; below a new parent without the world flag it skips this and stays at local
    // 2.
    if (parent == nullptr || instantiateInWorldSpace) {
        const Transform& source = original->transform();
        placed.SetLocalScale(source.lossyScale());
        placed.SetLocalRotation(source.rotation());
        placed.SetLocalPosition(source.position());
    }
    if (parent != nullptr) placed.SetParent(parent, instantiateInWorldSpace);
    copy->SetActive(original->activeSelf());
    return copy;
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (object != nullptr) object->mDontDestroyOnLoad = true;
}

}  // namespace engine
