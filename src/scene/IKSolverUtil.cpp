/*
 * Connects the callback fields of this component to the events of the full-body solver on the same
 * object. The constructor looks the solver up once; Initiate then hands each solver event and its
 * matching field to Forward, which does the subscribing.
 */
#include "scene/IKSolverUtil.h"

#include "engine/scene/GameObject.h"

namespace Qolibs {
namespace {

using Util = engine::Weak<IKSolverUtil>;

// Attaches to `hook` a call of the field's value at firing time, while the component lives.
template <class... Args>
void Forward(engine::Event<Args...>& hook, const Util& self, std::function<void(Args...)> IKSolverUtil::*field) {
    // A field that is empty now gets no forwarder, so setting it later has no effect until
    // Initiate runs again.
    if (!(self.get()->*field)) return;
    // The capture is a weak reference and a pointer to the field, not a copy of the function, so a
    // firing after the component is gone finds null and does nothing.
    hook.Subscribe([self, field](Args... args) {
        IKSolverUtil* util = self.get();
        if (util != nullptr && util->*field) (util->*field)(args...);
    });
}

}  // namespace

IKSolverUtil::IKSolverUtil() : fbbIK(gameObject()->GetComponent<engine::FullBodyBipedIK>()) {}

void IKSolverUtil::Initiate() {
    engine::FullBodyBipedIK* ik = fbbIK.get();
    if (ik == nullptr) return;
    engine::IKSolverFullBody& solver = ik->solver;
    const Util self(this);
    Forward(solver.OnPreUpdate, self, &IKSolverUtil::OnPreUpdate);
    Forward(solver.OnPostUpdate, self, &IKSolverUtil::OnPostUpdate);
    Forward(solver.OnPreRead, self, &IKSolverUtil::OnPreRead);
    Forward(solver.OnPreSolve, self, &IKSolverUtil::OnPreSolve);
    Forward(solver.OnPreIteration, self, &IKSolverUtil::OnPreIteration);
    Forward(solver.OnPostIteration, self, &IKSolverUtil::OnPostIteration);
    Forward(solver.OnPreBend, self, &IKSolverUtil::OnPreBend);
    Forward(solver.OnPostSolve, self, &IKSolverUtil::OnPostSolve);
    Forward(solver.OnFixTransforms, self, &IKSolverUtil::OnFixTransforms);
    Forward(solver.OnStoreDefaultLocalState, self, &IKSolverUtil::OnStoreDefaultLocalState);
}

}  // namespace Qolibs
