#pragma once
// Starts a routine on the launch object that must answer its caller. The routine sets the flag it
// is given when it answers; a routine that could not start at all (no launch object yet) would
// never answer, so the caller's fallback answer runs at once instead, and a queue waiting for
// the answer does not stall.
#include <functional>
#include <memory>

#include "core/runtime/CoroutineMgr.h"

namespace Qolibs {

inline void StartDeliveringRoutine(const std::function<engine::Routine(std::shared_ptr<bool> answered)>& make,
                                   const std::function<void()>& answerInstead) {
    auto answered = std::make_shared<bool>(false);
    const engine::RoutineHandle handle = CoroutineMgr::Instance().StartCoroutine(make(answered));
    if (!handle.IsRunning() && !*answered) answerInstead();
}

}  // namespace Qolibs
