#pragma once
// A part of a scene object. Components are made by GameObject::AddComponent and owned by their
// object; the owner is known from construction on.
#include <string>

#include "engine/scene/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return mGameObject; }
    Transform& transform() const;

    // A component carries the name of its scene object.
    const std::string& name() const override;
    void SetName(std::string name) override;

    // Finds components of the own object and of its children (pre-order: the object, then each
    // child's subtree in sibling order) or its parents; inactive objects are skipped unless
    // includeInactive. Defined with GameObject.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // While a component's constructor runs on this thread (its members are being made), its
    // lifeline; else none. Members that scripts may hold, such as a widget's events, tie their
    // own lifelines to it, so they read as gone the moment the component does.
    static std::shared_ptr<const Lifeline> LifelineUnderConstruction();

    // After a copy of a live object tree: the copy (this) points its reference fields at what
    // map gives for the original's, so that references inside the tree reach the copies.
    virtual void RemapReferences(const Component& original, const class ObjectMap& map) {}

protected:
    Component();

    // The object or one of its parents was moved to another parent.
    virtual void OnTransformParentChanged() {}
    // A canvas above the object appeared, went or changed its activity.
    virtual void OnCanvasHierarchyChanged() {}
    // The object's layout rectangle changed size or place within its parent.
    virtual void OnRectTransformDimensionsChange() {}

    void MarkDestroyRequested() override { MarkDestroyed(); }
    void DestroyNow() override;

private:
    friend class GameObject;
    friend class RectTransform;

    // Life-cycle hooks the owning object drives; a plain component has none.
    // Attached: just added. SyncLifecycle: the object's activity may have changed.
    // DeliverDisable and DeliverDestroy: the two halves of a teardown.
    virtual void Attached() {}
    virtual void SyncLifecycle() {}
    virtual void DeliverDisable() {}
    virtual void DeliverDestroy() {}

    // Tells the components constructed meanwhile on this thread which object they belong to.
    class ConstructionScope {
    public:
        explicit ConstructionScope(GameObject* owner);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        GameObject* const mOuter;
        const std::shared_ptr<const Lifeline> mOuterLifeline;
    };

    GameObject* const mGameObject;
};

}  // namespace engine

