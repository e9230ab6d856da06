#pragma once
// The base of everything that lives in the scene: scene objects and their components. An object
// has a process-unique id and a name, and a lifeline that weak references watch, so that a
// reference to a destroyed object tests as gone even after its memory is freed.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/HideFlags.h"

namespace engine {

class GameObject;
class Transform;

struct Lifeline {
    bool alive = true;
    // The lifeline of what this one lives inside (a component's event lives no longer than its
    // component), or none.
    std::shared_ptr<const Lifeline> owner;

    bool holds() const { return alive && (!owner || owner->holds()); }
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int GetInstanceID() const { return mInstanceId; }
    virtual const std::string& name() const { return mName; }
    virtual void SetName(std::string name) { mName = std::move(name); }
    HideFlags hideFlags() const { return mHideFlags; }
    void SetHideFlags(HideFlags flags) { mHideFlags = flags; }

    // True from the moment a destroy is asked for: the object runs nothing more, though a
    // deferred destroy frees it only at the end of the frame.
    bool IsDestroyed() const { return mDestroyed; }

    // Deferred to the end of the frame. Destroying a scene object takes its children and
    // components with it; each component gets OnDisable and then OnDestroy.
    static void Destroy(Object* object);
    // The destroy is asked for once `seconds` of scaled game time have passed (at the end of
    // that frame); zero or less is a plain Destroy.
    static void Destroy(Object* object, float seconds);
    static void DestroyImmediate(Object* object);
    static void DontDestroyOnLoad(GameObject* object);
    // A copy of a live object tree, made through its template capture (the components the
    // component factory can write), with references inside the tree pointing at the copies.
    // With a parent the copy keeps the original's local placement below it, or its world
    // placement when instantiateInWorldSpace; without one it is a root at the original's world
    // placement. nullptr for a destroyed original.
    static GameObject* Instantiate(GameObject* original, Transform* parent = nullptr,
                                   bool instantiateInWorldSpace = false);

    // The live components of type T (or derived from it) on active objects, in scene order:
    // roots in order, each tree depth first. Defined in GameObject.h.
    template <class T>
    static std::vector<T*> FindObjectsOfType();
    // The first of them; nullptr when there is none.
    template <class T>
    static T* FindObjectOfType();

    std::shared_ptr<const Lifeline> lifeline() const { return mLifeline; }

protected:
    friend class SceneRegistry;

    // With no lifeline given, the object makes one of its own.
    explicit Object(std::string name = {}, std::shared_ptr<Lifeline> lifeline = nullptr);

    void MarkDestroyed() { mDestroyed = true; }
    // False when the teardown already runs, so that callbacks destroying it again do nothing.
    bool BeginTeardown();
    bool tearingDown() const { return mTearingDown; }
    // Cuts the lifeline: weak references test false from here on.
    void Expire() { mLifeline->alive = false; }

    // What a destroy request marks as destroyed, and how the object is torn down for good.
    virtual void MarkDestroyRequested() = 0;
    virtual void DestroyNow() = 0;

private:
    const int mInstanceId;
    std::string mName;
    HideFlags mHideFlags = HideFlags::None;
    bool mDestroyed = false;
    bool mTearingDown = false;
    std::shared_ptr<Lifeline> mLifeline;
};

}  // namespace engine
