#pragma once
// A scene object: a name, a transform, components and an active flag. Scene objects are made by
// Create, owned by the scene, and freed only by a destroy. Like everything in the scene, they
// belong to the main thread.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/InlineList.h"
#include "engine/scene/MemoCast.h"
#include "engine/scene/Object.h"
#include "engine/scene/Phase.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"

namespace engine {

class LifelineBlock;
class MonoBehaviour;

// The built-in shapes CreatePrimitive makes.
enum class PrimitiveType { Sphere = 0, Quad = 5 };

class GameObject final : public Object {
public:
    // A new active root object.
    static GameObject* Create(std::string name);
    // A new active root object named after the shape, with a mesh filter holding the shape's
    // shared mesh and a mesh renderer; a sphere (radius 0.5) also gets a sphere collider.
    static GameObject* CreatePrimitive(PrimitiveType type);
    // A plain name: the first active object of that name, searching each root's tree in order,
    // depth first. A path "Root/child/grandchild": that active object below an active root.
    // nullptr if none.
    static GameObject* Find(std::string_view nameOrPath);

    ~GameObject() override;

    Transform& transform() const { return *mTransform; }

    // Awake and OnEnable run inside the call when the object is active in the hierarchy (Awake
    // waits for the first activation otherwise). nullptr on a destroyed object, or when the new
    // component destroyed itself while waking up. A behaviour takes part in the per-frame phases
    // whose callbacks its type overrides.
    // A transform type (RectTransform) takes the plain transform's place, with its placement,
    // parent and children; asked again, it returns the one there.
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>,
                      "AddComponent makes components other than the plain transform");
        if (IsDestroyed()) {
            RefuseComponent();
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Transform, T>) {
            if (auto* present = dynamic_cast<T*>(mTransform)) return present;
            std::unique_ptr<T> replacement;
            {
                Component::ConstructionScope scope(this);
                replacement = std::make_unique<T>();
            }
            T* placed = replacement.get();
            ReplaceTransform(std::move(replacement));
            return placed;
        }
        std::unique_ptr<T> component;
        {
            Component::ConstructionScope scope(this);
            component = std::make_unique<T>();
        }
        if constexpr (std::is_base_of_v<MonoBehaviour, T>) BehaviourPhases<T>::Mark(*component);
        Weak<T> added(component.get());
        Attach(std::move(component));
        return added.get();
    }

    // The first component of that type or one derived from it.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : mComponents) {
            if (auto* match = MemoCast<T>(component.get())) return match;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> matches;
        for (const auto& component : mComponents) {
            if (auto* match = MemoCast<T>(component.get())) matches.push_back(match);
        }
        return matches;
    }

    // Each component of that type in turn, with no list made. visit may add components (a
    // graphic makes its renderer when it has none); those come after and are visited if they
    // match. It must not remove any.
    template <class T, class Visit>
    void ForEachComponent(Visit&& visit) const {
        for (std::size_t i = 0; i < mComponents.size(); ++i) {
            if (auto* match = MemoCast<T>(mComponents.begin()[i].get())) visit(*match);
        }
    }

    // Pre-order over the subtree (this object first); inactive objects are skipped unless
    // includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy()) {
            if (T* own = GetComponent<T>()) return own;
        }
        for (int i = 0; i < mTransform->childCount(); ++i) {
            if (T* found = mTransform->GetChild(i)->gameObject()->template GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This object, then each parent up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* node = mTransform; node != nullptr; node = node->parent()) {
            const GameObject* object = node->gameObject();
            if (!includeInactive && !object->activeInHierarchy()) continue;
            if (T* found = object->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    void SetActive(bool active);
    bool activeSelf() const { return mActiveSelf; }
    bool activeInHierarchy() const;

    // The canvas-hierarchy hooks of every live component of the subtree.
    void NotifyCanvasHierarchyChanged();

    bool IsDontDestroyOnLoad() const { return mDontDestroyOnLoad; }

    // The collision layer, 0 to 31; a value outside that range is refused with a logged error.
    int layer() const { return mLayer; }
    void SetLayer(int layer);

    // A label to find objects by; "Untagged" unless set ("MainCamera" marks the main camera's object).
    const std::string& tag() const { return mTag; }
    void SetTag(std::string tag) { mTag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return mTag == tag; }

private:
    friend class Object;
    friend class Component;
    friend class SceneRegistry;
    friend class Transform;

    explicit GameObject(std::string name);
    GameObject(std::string name, std::shared_ptr<LifelineBlock> lifelines);
    // A lifeline for a component being made for this object: the next of the object's block.
    std::shared_ptr<Lifeline> TakeLifeline();

    void MarkDestroyRequested() override;
    void DestroyNow() override;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* own : GetComponents<T>()) found.push_back(own);
        for (int i = 0; i < mTransform->childCount(); ++i) {
            mTransform->GetChild(i)->gameObject()->CollectInChildren(found, includeInactive);
        }
    }

    void RefuseComponent() const;
    void Attach(std::unique_ptr<Component> component);
    void ReleaseComponent(Component* component);
    void ReplaceTransform(std::unique_ptr<Transform> replacement);
    // The parent-changed hooks of every live component of the subtree.
    void BroadcastParentChanged();
    // Brings every component below and including this object in line with its activity.
    void SyncHierarchy();
    std::vector<GameObject*> Subtree();
    std::vector<Weak<Component>> SubtreeComponents();
    static void CallHook(const std::vector<Weak<Component>>& components, void (Component::*hook)());

    // The lifelines of the object and of its first components.
    std::shared_ptr<LifelineBlock> mLifelines;
    // Room inside the object for what an interface object holds (its transform, a graphic, the
    // graphic's renderer) and one more.
    InlineList<std::unique_ptr<Component>, 4> mComponents;
    Transform* mTransform = nullptr;
    // Its neighbours in the scene's books.
    GameObject* mPreviousInBooks = nullptr;
    GameObject* mNextInBooks = nullptr;
    bool mActiveSelf = true;
    bool mDontDestroyOnLoad = false;
    int mLayer = 0;
    std::string mTag = "Untagged";
};

template <class T>
std::vector<T*> Object::FindObjectsOfType() {
    std::vector<T*> found;
    for (GameObject* root : Scene::RootObjects()) {
        for (T* component : root->GetComponentsInChildren<T>()) {
            if (!component->IsDestroyed()) found.push_back(component);
        }
    }
    return found;
}

template <class T>
T* Object::FindObjectOfType() {
    const std::vector<T*> found = FindObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return mGameObject->GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return mGameObject->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
