#include "engine/scene/Object.h"

#include <algorithm>
#include <atomic>
#include <typeinfo>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectMap.h"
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
// Pairs each object and component of an original tree with its copy: components by their rank
// among those of the same type, since the copy lacks the ones the capture could not write.
void PairCopies(GameObject& original, GameObject& copy, ObjectMap& map,
                std::vector<std::pair<Component*, Component*>>& pairs) {
    map.Add(&original, &copy);
    const auto originals = original.GetComponents<Component>();
    const auto copies = copy.GetComponents<Component>();
    for (size_t i = 0; i < originals.size(); ++i) {
        const auto& type = typeid(*originals[i]);
        const auto rank = std::count_if(originals.begin(), originals.begin() + static_cast<std::ptrdiff_t>(i),
                                        [&type](Component* c) { return typeid(*c) == type; });
        std::ptrdiff_t seen = 0;
        for (Component* candidate : copies) {
            if (typeid(*candidate) != type || seen++ != rank) continue;
            map.Add(originals[i], candidate);
            pairs.emplace_back(originals[i], candidate);
            break;
        }
    }
    const Transform& from = original.transform();
    const Transform& to = copy.transform();
    for (int i = 0; i < from.childCount() && i < to.childCount(); ++i) {
        PairCopies(*from.GetChild(i)->gameObject(), *to.GetChild(i)->gameObject(), map, pairs);
    }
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

void Object::Destroy(Object* object, float seconds) {
    if (seconds <= 0) return Destroy(object);
    if (object == nullptr || object->IsDestroyed()) return;
    SceneRegistry::Instance().DestroyAt(object, Time::time() + seconds);
}

void Object::DestroyImmediate(Object* object) {
    if (object == nullptr || RefuseTransform(object)) return;
    SceneRegistry::Instance().DestroyImmediate(object);
}

GameObject* Object::Instantiate(GameObject* original, Transform* parent, bool instantiateInWorldSpace) {
    if (original == nullptr || original->IsDestroyed()) {
        Debug::LogError("The object to instantiate is null or destroyed");
        return nullptr;
    }
    const nlohmann::json tree = ObjectTemplate::Capture(*original);
    GameObject* copy = ObjectTemplate::BuildTree(tree, nullptr);
    Transform& placed = copy->transform();
    if (parent == nullptr || instantiateInWorldSpace) {
        const Transform& source = original->transform();
        placed.SetLocalScale(source.lossyScale());
        placed.SetLocalRotation(source.rotation());
        placed.SetLocalPosition(source.position());
    }
    if (parent != nullptr) placed.SetParent(parent, instantiateInWorldSpace);
    ObjectMap map;
    std::vector<std::pair<Component*, Component*>> pairs;
    PairCopies(*original, *copy, map, pairs);
    for (auto& [from, to] : pairs) to->RemapReferences(*from, map);
    copy->SetActive(tree.value("active", true));
    return copy;
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (object != nullptr) object->mDontDestroyOnLoad = true;
}

}  // namespace engine
