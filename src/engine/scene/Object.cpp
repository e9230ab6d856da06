#include "engine/scene/Object.h"

#include <atomic>

#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
std::atomic<int> gNextInstanceId{1};

bool RefuseTransform(Object* object) {
    if (dynamic_cast<Transform*>(object) == nullptr) return false;
    Debug::LogError("A Transform is destroyed only with its GameObject: \"" + object->name() + "\"");
    return true;
}
}  // namespace

Object::Object(std::string name) : mInstanceId(gNextInstanceId++), mName(std::move(name)) {}

Object::~Object() { Expire(); }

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

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr || RefuseTransform(object)) return;
    SceneRegistry::Instance().DestroyImmediate(object);
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (object != nullptr) object->mDontDestroyOnLoad = true;
}

}  // namespace engine
