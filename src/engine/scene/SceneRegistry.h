#pragma once
// The scene's books, kept for the engine itself: it owns every scene object (through a list that
// runs through the objects themselves, so that adopting and releasing one looks nothing up and
// touches no object but its neighbours in the order they were made), knows the roots in
// order, keeps the rosters of behaviours in the order they were added (the order every phase
// runs them in: all of them, those whose Start is pending, and those of each per-frame phase)
// and holds the destroys that wait for the end of the frame. An object destroyed at once is
// released into the dispatch scope's parking (see Dispatch.h). Main thread only.
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/BehaviourRoster.h"
#include "engine/scene/Phase.h"
#include "engine/scene/Weak.h"

namespace engine {

class GameObject;
class MonoBehaviour;
class Object;

class SceneRegistry {
public:
    static SceneRegistry& Instance();
    SceneRegistry(const SceneRegistry&) = delete;
    SceneRegistry& operator=(const SceneRegistry&) = delete;

    GameObject* Adopt(std::unique_ptr<GameObject> object);
    void Release(GameObject* object);

    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);
    const std::vector<GameObject*>& roots() const { return mRoots; }
    // Moves a root to that place among the roots, clamped to their range.
    void MoveRoot(GameObject* object, int index);

    // A behaviour just added joins every behaviour, the pending Starts and the phases it takes
    // part in; it leaves them when it is destroyed (and the pending Starts once started).
    void Register(MonoBehaviour& behaviour, PhaseMask phases);
    BehaviourRoster& behaviours() { return mBehaviours; }
    BehaviourRoster& pendingStarts() { return mPendingStarts; }
    BehaviourRoster& phase(Phase phase) { return mPhases[static_cast<std::size_t>(phase)]; }

    void DeferDestroy(Object* object);
    void DestroyDeferred();
    // A destroy asked for once the scaled game time reaches `dueTime`; RequestDueDestroys asks
    // for those that are due (each then deferred to the end of the frame, as any destroy).
    void DestroyAt(Object* object, double dueTime);
    void RequestDueDestroys(double now);

    // Tears the object down now: its callbacks run, it leaves the rosters and lookups and weak
    // references test false; its memory waits in the parking while a dispatch scope is open.
    // Teardowns do not nest: an immediate destroy asked for by a callback of a running teardown
    // runs right after it, so that no object is freed while its own teardown is on the stack.
    void DestroyImmediate(Object* object);

private:
    SceneRegistry() = default;
    // Frees the objects still owned, first made first.
    ~SceneRegistry();

    // The ends of the list of owned objects, in the order they were made.
    GameObject* mFirstObject = nullptr;
    GameObject* mLastObject = nullptr;
    std::vector<GameObject*> mRoots;
    BehaviourRoster mBehaviours;
    BehaviourRoster mPendingStarts;
    std::array<BehaviourRoster, kPhaseCount> mPhases;
    std::vector<Weak<Object>> mDeferred;
    std::vector<std::pair<Weak<Object>, double>> mTimed;
    std::vector<Weak<Object>> mAfterTeardown;
    bool mInTeardown = false;
};

}  // namespace engine
