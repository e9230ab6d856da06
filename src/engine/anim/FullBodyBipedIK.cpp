#include "engine/anim/FullBodyBipedIK.h"

#include "engine/runtime/Dispatch.h"

namespace engine {

void IKSolverFullBody::Update() {
    // A hook may destroy the component this solver lives in: its memory stays until the update
    // returns, and the update goes no further.
    const DispatchScope scope;
    if (!mStoredDefaults) {
        mStoredDefaults = true;
        if (!Raise(OnStoreDefaultLocalState)) return;
    }
    if (!Raise(OnPreUpdate) || !Raise(OnFixTransforms) || !Raise(OnPreRead) || !Raise(OnPreSolve)) return;
    for (int i = 0; i < iterations; ++i) {
        if (!Raise(OnPreIteration, i) || !Raise(OnPostIteration, i)) return;
    }
    if (!Raise(OnPreBend) || !Raise(OnPostSolve)) return;
    Raise(OnPostUpdate);
}

RosterOf<FullBodyBipedIK>& FullBodyBipedIK::all() {
    static RosterOf<FullBodyBipedIK> solvers;
    return solvers;
}

}  // namespace engine
