#pragma once
// Runs the started routines of every component: resumes each when its wait is over, in the
// order the routines were started, and frees a routine's frames when it ends or is stopped.
#include <coroutine>
#include <memory>
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/scene/RoutineHandle.h"

namespace engine {

class MonoBehaviour;

namespace detail {
// One started routine and its nested routines, which share it.
struct RoutineRun {
    MonoBehaviour* owner = nullptr;
    Routine root;
    std::coroutine_handle<> current;  // the innermost suspended routine, resumed next
    Wait wait;
    long waitFrame = 0;  // the frame the wait began in
    long waitPass = 0;   // the resume pass it began in
    bool running = false;
    bool finished = false;
    bool over = false;  // finished or stopped; its frames are freed once it is not running
};
}  // namespace detail

class RoutineScheduler {
public:
    static RoutineScheduler& Instance();

    RoutineHandle Start(MonoBehaviour& owner, Routine routine);
    void Stop(const RoutineHandle& routine, const MonoBehaviour& owner);
    // Costs nothing for an owner that runs no routine.
    void StopAll(const MonoBehaviour& owner);

    // The two resume passes of a frame: after Update and at the end of the frame.
    void ResumeAfterUpdate() { ResumePass(detail::Wait::Phase::AfterUpdate); }
    void ResumeEndOfFrame() { ResumePass(detail::Wait::Phase::EndOfFrame); }

    // Called by a routine as it begins to wait.
    void Suspend(detail::RoutineRun& run, detail::Wait wait, std::coroutine_handle<> waiting);

private:
    void ResumePass(detail::Wait::Phase phase);
    bool Due(detail::RoutineRun& run, detail::Wait::Phase phase);
    void Step(const std::shared_ptr<detail::RoutineRun>& run);
    void End(detail::RoutineRun& run);
    // Finished or stopped: the owner runs one routine less.
    static void MarkOver(detail::RoutineRun& run);

    std::vector<std::shared_ptr<detail::RoutineRun>> mRuns;
    long mPass = 0;
    int mResuming = 0;
};

}  // namespace engine
