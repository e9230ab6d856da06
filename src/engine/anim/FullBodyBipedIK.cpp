#include "engine/anim/FullBodyBipedIK.h"

namespace engine {

void IKSolverFullBody::Update() {
    if (!mStoredDefaults) {
        mStoredDefaults = true;
        OnStoreDefaultLocalState.Invoke();
    }
    OnPreUpdate.Invoke();
    OnFixTransforms.Invoke();
    OnPreRead.Invoke();
    OnPreSolve.Invoke();
    for (int i = 0; i < iterations; ++i) {
        OnPreIteration.Invoke(i);
        OnPostIteration.Invoke(i);
    }
    OnPreBend.Invoke();
    OnPostSolve.Invoke();
    OnPostUpdate.Invoke();
}

}  // namespace engine
