#pragma once
// Stand-in of a full-body inverse-kinematics component: no bones are solved, but its solver
// runs its update once a frame after LateUpdate and before the canvas update, and raises its ten
// hooks in the order a full-body solver does, so that code attached to them runs when it would.
// Each update: OnStoreDefaultLocalState (the first update only), OnPreUpdate, OnFixTransforms,
// OnPreRead, OnPreSolve, then OnPreIteration(i) and OnPostIteration(i) for each of the
// iterations, OnPreBend, OnPostSolve, OnPostUpdate. A hook that destroys the solver's component
// ends the update there: no later hook of the dead solver is raised. Main thread only.
#include "engine/runtime/Event.h"
#include "engine/scene/BehaviourRoster.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

class IKSolverFullBody {
public:
    // The component it belongs to, and outlives nothing of.
    explicit IKSolverFullBody(const MonoBehaviour& owner) : mOwner(owner) {}

    Event<> OnPreUpdate;
    Event<> OnPostUpdate;
    Event<> OnPreRead;
    Event<> OnPreSolve;
    Event<int> OnPreIteration;
    Event<int> OnPostIteration;
    Event<> OnPreBend;
    Event<> OnPostSolve;
    Event<> OnFixTransforms;
    Event<> OnStoreDefaultLocalState;

    // How many solver iterations an update runs (at least 0).
    int iterations = 4;

    void Update();

private:
    // Raises the hook; false when it destroyed the solver's component.
    template <class... Args>
    bool Raise(const Event<Args...>& hook, Args... args) {
        hook.Invoke(args...);
        return !mOwner.IsDestroyed();
    }

    const MonoBehaviour& mOwner;
    bool mStoredDefaults = false;
};

class FullBodyBipedIK final : public MonoBehaviour {
public:
    FullBodyBipedIK() { all().Join(*this); }

    // Every solver component, in the order they were made, until destroyed.
    static RosterOf<FullBodyBipedIK>& all();

    IKSolverFullBody solver{*this};
};

}  // namespace engine
