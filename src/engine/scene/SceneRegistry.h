#pragma once
// The scene's books, kept for the engine itself: it owns every scene object, knows the roots in
// order, lists the behaviours in the order they were added (the order every phase runs them in)
// and holds the destroys that wait for the end of the frame.
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/Weak.h"

namespace engine {

class GameObject;
class MonoBehaviour;
class Object;

class SceneRegistry {
public:
    static SceneRegistry& Instance();

    GameObject* Adopt(std::unique_ptr<GameObject> object);
    void Release(GameObject* object);

    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);
    const std::vector<GameObject*>& roots() const { return mRoots; }
    // Moves a root to that place among the roots, clamped to their range.
    void MoveRoot(GameObject* object, int index);

    void RegisterBehaviour(MonoBehaviour* behaviour);
    void UnregisterBehaviour(MonoBehaviour* behaviour);
    // Visits the behaviours registered before the call, in registration order, skipping those
    // removed meanwhile: a behaviour added during a phase does not run in it.
    void ForEachBehaviour(const std::function<void(MonoBehaviour&)>& visit);

    void DeferDestroy(Object* object);
    void DestroyDeferred();
    // A destroy asked for once the scaled game time reaches `dueTime`; RequestDueDestroys asks
    // for those that are due (each then deferred to the end of the frame, as any destroy).
    void DestroyAt(Object* object, double dueTime);
    void RequestDueDestroys(double now);

    // Teardowns do not nest: an immediate destroy asked for by a callback of a running teardown
    // runs right after it, so that no object is freed while its own teardown is on the stack.
    void DestroyImmediate(Object* object);

private:
    void Compact();

    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> mObjects;
    std::vector<GameObject*> mRoots;
    std::vector<MonoBehaviour*> mBehaviours;
    int mVisiting = 0;
    std::vector<Weak<Object>> mDeferred;
    std::vector<std::pair<Weak<Object>, double>> mTimed;
    std::vector<Weak<Object>> mAfterTeardown;
    bool mInTeardown = false;
};

}  // namespace engine
