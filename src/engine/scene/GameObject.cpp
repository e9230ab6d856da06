/*
 * Runs a scene object's life: construction with its transform, activation, lookup by name,
 * component changes and teardown. Changes to the component list bump ComponentStamp so that cached
 * GetComponent answers are dropped. Hooks can run game code that alters the scene, so activation
 * and hierarchy hooks go over a list of weak references gathered beforehand, while teardown first
 * marks the whole subtree and then walks it in place. Ownership of the object sits with
 * SceneRegistry, and ownership of the components with the object.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <span>

#include "engine/runtime/Debug.h"
#include "engine/runtime/Dispatch.h"
#include "engine/scene/ComponentStamp.h"
#include "engine/scene/LifelineBlock.h"
#include "engine/scene/PlacementStamp.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/Transform.h"

namespace engine {

GameObject* GameObject::Create(std::string name) {
    // The constructor is private, so make_unique could not call it.
    return SceneRegistry::Instance().Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
}

GameObject::GameObject(std::string name) : GameObject(std::move(name), std::make_shared<LifelineBlock>()) {}

// The base is initialised before mLifelines, so the object takes its own lifeline from the block
// first and the block is moved into the member afterwards.
GameObject::GameObject(std::string name, std::shared_ptr<LifelineBlock> lifelines)
    : Object(std::move(name), LifelineBlock::Take(lifelines)), mLifelines(std::move(lifelines)) {
    // The transform is made like any other component: without this scope it would have no owner
    // and no lifeline.
    Component::ConstructionScope scope(this);
    auto transform = std::make_unique<Transform>();
    mTransform = transform.get();
    mComponents.push_back(std::move(transform));
    ComponentStamp::Bump();
}

// Its components leave with it: what was gathered from them must be gathered again, even by a
// cache that meets a new object at the same address.
GameObject::~GameObject() { ComponentStamp::Bump(); }

std::shared_ptr<Lifeline> GameObject::TakeLifeline() { return LifelineBlock::Take(mLifelines); }

namespace {
// Pre-order: the object, then each child's subtree in order; inactive subtrees are not searched.
GameObject* FindActiveNamed(GameObject* object, std::string_view name) {
    // The search starts at a root and stops at each inactive object, so whatever it reaches is
    // active in the hierarchy and activeSelf is enough.
    if (!object->activeSelf()) return nullptr;
    if (object->name() == name) return object;
    const Transform& transform = object->transform();
    for (int i = 0; i < transform.childCount(); ++i) {
        if (GameObject* found = FindActiveNamed(transform.GetChild(i)->gameObject(), name)) return found;
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    // One leading slash is dropped. "/Root/child" is then split at the first remaining slash into
    // "Root" and "child", while "/Root" becomes a plain name that is searched for in the whole of
    // each tree, not just among the roots.
    if (nameOrPath.starts_with('/')) nameOrPath.remove_prefix(1);
    const auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        for (GameObject* root : SceneRegistry::Instance().roots()) {
            if (GameObject* found = FindActiveNamed(root, nameOrPath)) return found;
        }
        return nullptr;
    }
    const auto rootName = nameOrPath.substr(0, slash);
    for (GameObject* root : SceneRegistry::Instance().roots()) {
        if (root->name() != rootName || !root->activeSelf()) continue;
        const Transform* found = root->transform().Find(nameOrPath.substr(slash + 1));
        // A miss or an inactive match goes on to the next root, as several roots may share a name.
        if (found != nullptr && found->gameObject()->activeInHierarchy()) return found->gameObject();
    }
    return nullptr;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("A game object's layer must be in the range 0 to 31: " + std::to_string(layer));
        return;
    }
    mLayer = layer;
    PlacementStamp::Bump();
}

void GameObject::SetActive(bool active) {
    if (mActiveSelf == active) return;
    // Below an inactive parent the flag is stored but the effective state stays the same, so no
    // component needs to hear of it.
    const bool wasActive = activeInHierarchy();
    mActiveSelf = active;
    if (activeInHierarchy() != wasActive) SyncHierarchy();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* node = mTransform; node != nullptr; node = node->parent()) {
        if (!node->gameObject()->mActiveSelf) return false;
    }
    return true;
}

// Breadth-first: the list grows while it is read, hence the index and the size checked anew on
// each turn. A with children B and C, and D below B, gives A, B, C, D. A parent stands before its
// children, which DestroyNow relies on when it walks backwards.
std::vector<GameObject*> GameObject::Subtree() {
    std::vector<GameObject*> objects{this};
    for (size_t i = 0; i < objects.size(); ++i) {
        const Transform& node = objects[i]->transform();
        for (int child = 0; child < node.childCount(); ++child) {
            objects.push_back(node.GetChild(child)->gameObject());
        }
    }
    return objects;
}

std::vector<Weak<Component>> GameObject::SubtreeComponents() {
    std::vector<Weak<Component>> components;
    // An object without children, as a list's cell mostly is, needs no list of its subtree.
    if (mTransform->childCount() == 0) {
        components.reserve(mComponents.size());
        for (const auto& component : mComponents) components.emplace_back(component.get());
        return components;
    }
    for (GameObject* object : Subtree()) {
        for (const auto& component : object->mComponents) components.emplace_back(component.get());
    }
    return components;
}

void GameObject::SyncHierarchy() {
    // SyncLifecycle may destroy components further down the list, so each one is looked up again
    // just before its call.
    for (const auto& component : SubtreeComponents()) {
        if (Component* live = component.get()) live->SyncLifecycle();
    }
}

void GameObject::CallHook(const std::vector<Weak<Component>>& components, void (Component::*hook)()) {
    for (const auto& component : components) {
        // An earlier hook may have freed this component or asked for its destruction; either way
        // it is passed over.
        if (Component* live = component.get(); live && !live->IsDestroyed()) (live->*hook)();
    }
}

void GameObject::BroadcastParentChanged() {
    // One list serves both rounds: every parent hook runs before the first canvas hook, and
    // components added by a hook are not called.
    const auto components = SubtreeComponents();
    CallHook(components, &Component::OnTransformParentChanged);
    CallHook(components, &Component::OnCanvasHierarchyChanged);
}

void GameObject::NotifyCanvasHierarchyChanged() { CallHook(SubtreeComponents(), &Component::OnCanvasHierarchyChanged); }

void GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    // The old transform must still be alive here, as the replacement takes over its place from it.
    replacement->TakePlaceOf(*mTransform);
    Transform* old = mTransform;
    mTransform = replacement.get();
    old->Expire();
    for (auto& component : mComponents) {
        // The assignment frees the old transform, so it has to be expired and mTransform
        // redirected before this. The replacement keeps the same slot, leaving the component order
        // unchanged.
        if (component.get() == old) component = std::move(replacement);
    }
    ComponentStamp::Bump();
    mTransform->PlacementChanged();
}

void GameObject::MarkDestroyRequested() {
    for (GameObject* object : Subtree()) {
        object->MarkDestroyed();
        for (const auto& component : object->mComponents) component->MarkDestroyed();
    }
}

void GameObject::DestroyNow() {
    // A second call, for instance from a callback during the teardown, ends here.
    if (!BeginTeardown()) return;
    // Nothing is added to, moved into or moved out of an object being torn down, so the subtree
    // and each object's components stay as they are while the callbacks run and are walked in
    // place; an object without children (most of those destroyed) needs no list of the subtree.
    GameObject* const self = this;
    std::vector<GameObject*> subtree;
    if (mTransform->childCount() != 0) subtree = Subtree();
    const std::span<GameObject* const> objects = subtree.empty() ? std::span(&self, 1) : std::span(subtree);
    const auto forEachComponent = [objects](void (Component::*step)()) {
        for (GameObject* object : objects) {
            for (const auto& component : object->mComponents) (component.get()->*step)();
        }
    };
    // Everything in the subtree is marked before the first callback, so a callback that destroys
    // one of these components is turned away by that component's own BeginTeardown check instead
    // of releasing it mid-walk.
    for (GameObject* object : objects) {
        object->BeginTeardown();
        for (const auto& component : object->mComponents) component->BeginTeardown();
    }
    // Every component in the subtree is disabled before any of them gets its destroy step.
    forEachComponent(&Component::DeliverDisable);
    forEachComponent(&Component::DeliverDestroy);
    mTransform->Detach();
    // Children first, this object last: nothing here is touched once it is freed.
    for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
        for (const auto& component : (*object)->mComponents) component->Expire();
        (*object)->Expire();
        SceneRegistry::Instance().Release(*object);
    }
}

void GameObject::RefuseComponent() const {
    Debug::LogError("Cannot add a component to the destroyed object \"" + name() + "\"");
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* added = component.get();
    mComponents.push_back(std::move(component));
    // Bumped ahead of Attached, whose code may ask for components and would otherwise be given a
    // cached answer from before this one was added.
    ComponentStamp::Bump();
    added->Attached();
}

void GameObject::ReleaseComponent(Component* component) {
    component->Expire();
    const auto found = std::find_if(mComponents.begin(), mComponents.end(),
                                    [component](const auto& owned) { return owned.get() == component; });
    if (found == mComponents.end()) return;
    // Moved out before the erase, so that the erase does not free it: Component::DestroyNow calls
    // this on itself and is still running. Ownership then passes to DispatchScope.
    auto released = std::move(*found);
    mComponents.erase(found);
    ComponentStamp::Bump();
    DispatchScope::Park(std::move(released));
}

}  // namespace engine
