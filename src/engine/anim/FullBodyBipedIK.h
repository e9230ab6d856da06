#pragma once
// Stand-in of a full-body inverse-kinematics component: no bones are solved, but its solver
// runs its update once a frame after LateUpdate and before the canvas update, and raises its ten
// hooks in the order a full-body solver does, so that code attached to them runs when it would.
// Each update: OnStoreDefaultLocalState (the first update only), OnPreUpdate, OnFixTransforms,
// OnPreRead, OnPreSolve, then OnPreIteration(i) and OnPostIteration(i) for each of the
// iterations, OnPreBend, OnPostSolve, OnPostUpdate. Main thread only.
#include "engine/runtime/Event.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

class IKSolverFullBody {
public:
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
    bool mStoredDefaults = false;
};

class FullBodyBipedIK final : public MonoBehaviour {
public:
    IKSolverFullBody solver;
};

}  // namespace engine
