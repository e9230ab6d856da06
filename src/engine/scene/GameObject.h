#pragma once
// A scene object: a name, a transform, components and an active flag. Scene objects are made by
// Create, owned by the scene, and freed only by a destroy. Like everything in the scene, they
// belong to the main thread.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"

namespace engine {

class GameObject final : public Object {
public:
    // A new active root object.
    static GameObject* Create(std::string name);
    // An active root object by name, or an active object by a path "Root/child/grandchild"
    // from a root; nullptr if none.
    static GameObject* Find(std::string_view nameOrPath);

    ~GameObject() override;

    Transform& transform() const { return *mTransform; }

    // Awake and OnEnable run inside the call when the object is active in the hierarchy (Awake
    // waits for the first activation otherwise). nullptr on a destroyed object, or when the new
    // component destroyed itself while waking up.
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>,
                      "AddComponent makes components other than the transform");
        if (IsDestroyed()) {
            RefuseComponent();
            return nullptr;
        }
        std::unique_ptr<T> component;
        {
            Component::ConstructionScope scope(this);
            component = std::make_unique<T>();
        }
        Weak<T> added(component.get());
        Attach(std::move(component));
        return added.get();
    }

    // The first component of that type or one derived from it.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : mComponents) {
            if (auto* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> matches;
        for (const auto& component : mComponents) {
            if (auto* match = dynamic_cast<T*>(component.get())) matches.push_back(match);
        }
        return matches;
    }

    void SetActive(bool active);
    bool activeSelf() const { return mActiveSelf; }
    bool activeInHierarchy() const;

    bool IsDontDestroyOnLoad() const { return mDontDestroyOnLoad; }

private:
    friend class Object;
    friend class Component;
    friend class Transform;

    explicit GameObject(std::string name);

    void MarkDestroyRequested() override;
    void DestroyNow() override;

    void RefuseComponent() const;
    void Attach(std::unique_ptr<Component> component);
    void ReleaseComponent(Component* component);
    // Brings every component below and including this object in line with its activity.
    void SyncHierarchy();
    std::vector<GameObject*> Subtree();

    std::vector<std::unique_ptr<Component>> mComponents;
    Transform* mTransform = nullptr;
    bool mActiveSelf = true;
    bool mDontDestroyOnLoad = false;
};

}  // namespace engine
