#pragma once
// Lets the scripts hang their own functions on the full-body inverse-kinematics solver beside it:
// they set the callback fields, then call Initiate, which attaches a forwarder to each hook whose
// field is set at that moment. A forwarder calls the field's value when the hook fires (so a
// field replaced later calls its new value, and one emptied since is skipped); the forwarders
// stay as long as the solver lives. Main thread only.
#include <functional>

#include "engine/anim/FullBodyBipedIK.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace Qolibs {

class IKSolverUtil final : public engine::MonoBehaviour {
public:
    IKSolverUtil();

    // Nothing without a solver; called twice, every set field is attached twice.
    void Initiate();

    engine::Weak<engine::FullBodyBipedIK> fbbIK;
    std::function<void()> OnPreUpdate;
    std::function<void()> OnPostUpdate;
    std::function<void()> OnPreRead;
    std::function<void()> OnPreSolve;
    std::function<void(int)> OnPreIteration;
    std::function<void(int)> OnPostIteration;
    std::function<void()> OnPreBend;
    std::function<void()> OnPostSolve;
    std::function<void()> OnFixTransforms;
    std::function<void()> OnStoreDefaultLocalState;
};

}  // namespace Qolibs
