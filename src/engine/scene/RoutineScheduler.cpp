#include "engine/scene/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/runtime/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Dispatch.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {
namespace {
void LogRoutineError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& exception) {
        Debug::LogException(exception);
    } catch (...) {
        Debug::LogException("A routine ended with an exception of unknown type");
    }
}
}  // namespace

RoutineScheduler& RoutineScheduler::Instance() {
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineHandle RoutineScheduler::Start(MonoBehaviour& owner, Routine routine) {
    if (!routine.mHandle) return {};
    auto run = std::make_shared<detail::RoutineRun>();
    run->owner = &owner;
    ++owner.mRoutinesRunning;
    run->current = routine.mHandle;
    routine.mHandle.promise().run = run.get();
    run->root = std::move(routine);
    mRuns.push_back(run);
    Step(run);
    return RoutineHandle(run);
}

void RoutineScheduler::Stop(const RoutineHandle& routine, const MonoBehaviour& owner) {
    const auto run = routine.lock();
    if (run && run->owner == &owner && !run->over) End(*run);
}

void RoutineScheduler::StopAll(const MonoBehaviour& owner) {
    if (owner.mRoutinesRunning == 0) return;
    // Ending a routine runs destructors, which may start or stop others: walk a snapshot.
    const auto runs = mRuns;
    for (const auto& run : runs) {
        if (run->owner == &owner && !run->over) End(*run);
    }
}

void RoutineScheduler::Suspend(detail::RoutineRun& run, detail::Wait wait, std::coroutine_handle<> waiting) {
    run.current = waiting;
    run.wait = std::move(wait);
    run.waitFrame = Time::frameCount();
    run.waitPass = mPass;
}

void RoutineScheduler::ResumePass(detail::Wait::Phase phase) {
    ++mPass;
    ++mResuming;
    const size_t count = mRuns.size();
    for (size_t i = 0; i < count; ++i) {
        const auto run = mRuns[i];
        if (!run->over && Due(*run, phase)) Step(run);
    }
    if (--mResuming == 0) std::erase_if(mRuns, [](const auto& run) { return run->over; });
}

bool RoutineScheduler::Due(detail::RoutineRun& run, detail::Wait::Phase phase) {
    if (run.wait.phase != phase || run.owner->IsDestroyed()) return false;
    // A wait begun in this frame (or, for the end of the frame, in this very pass) is not over yet.
    const bool fresh = phase == detail::Wait::Phase::AfterUpdate ? run.waitFrame >= Time::frameCount()
                                                                 : run.waitPass >= mPass;
    if (fresh) return false;
    if (!run.wait.ready) return true;
    try {
        return run.wait.ready();
    } catch (const std::exception& error) {
        Debug::LogException(error);
        End(run);
        return false;
    }
}

void RoutineScheduler::Step(const std::shared_ptr<detail::RoutineRun>& run) {
    run->running = true;
    {
        const DispatchScope scope;  // a routine may destroy the behaviour it runs on
        run->current.resume();
    }
    run->running = false;
    if (run->finished) {
        if (const auto& error = run->root.mHandle.promise().error) LogRoutineError(error);
        MarkOver(*run);
    }
    if (run->over) End(*run);
}

void RoutineScheduler::MarkOver(detail::RoutineRun& run) {
    // An owner is destroyed only after its routines were stopped: a run not over yet has a live owner.
    if (!std::exchange(run.over, true)) --run.owner->mRoutinesRunning;
}

void RoutineScheduler::End(detail::RoutineRun& run) {
    MarkOver(run);
    // A routine that stops itself keeps its frames until it suspends.
    if (run.running) return;
    run.wait = {};
    run.root = Routine();
    if (mResuming == 0) std::erase_if(mRuns, [](const auto& entry) { return entry->over; });
}

}  // namespace engine
