/*
 * A handle counts as running while its run exists and isn't over.
 */
#include "engine/scene/RoutineHandle.h"

#include "engine/scene/RoutineScheduler.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
    const auto run = mRun.lock();
    return run && !run->over;
}

}  // namespace engine
