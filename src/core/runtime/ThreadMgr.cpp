/*
 * Keeps at most one current worker, while superseded ones run out in the list. StartRun stops the
 * current worker, joins those already done and launches a thread with a new generation number.
 * When its work ends, the worker offers its finish callback to a single slot, from which Tick
 * takes it and calls it. The mutex guards the list, the current pointer, the generation and the
 * slot; threads are joined without it, because a worker needs it for the hand-over.
 */
#include "core/runtime/ThreadMgr.h"

#include <exception>

#include "core/log/Debuger.h"
#include "core/runtime/TickedSingleton.h"

namespace Qolibs {
namespace {
// What a stopped run reports, as the platform's aborted threads do.
constexpr const char* kStoppedMessage = "Thread was being aborted.";
}  // namespace

ThreadMgr* ThreadMgr::Instance() { return TickedSingleton<ThreadMgr>::Instance(); }

ThreadMgr* ThreadMgr::Existing() { return TickedSingleton<ThreadMgr>::Existing(); }

ThreadMgr::ThreadMgr() = default;

ThreadMgr::~ThreadMgr() { Shutdown(); }

void ThreadMgr::Shutdown() {
    std::list<std::unique_ptr<Worker>> workers;
    {
        std::lock_guard lock(mMutex);
        workers.swap(mWorkers);
        mThread = nullptr;
    }
    for (auto& worker : workers) worker->thread.request_stop();
    workers.clear();  // joins
    // The slot is emptied only after the joins, since a worker that is just ending still fills it.
    std::lock_guard lock(mMutex);
    mFinishCall = {};
}

void ThreadMgr::StartRun(std::function<void()> runCall, FinishCall finishCall) {
    // Work that takes no token cannot notice a stop and runs to its end.
    StartRun(RunCall([call = std::move(runCall)](std::stop_token) { call(); }), std::move(finishCall));
}

void ThreadMgr::StartRun(RunCall runCall, FinishCall finishCall) {
    CloseRun();
    JoinFinishedWorkers();
    // Held until the thread object is stored: even a very short run must wait for it before it is
    // marked done, so no one can destroy the worker during the assignment.
    std::lock_guard lock(mMutex);
    auto worker = std::make_unique<Worker>();
    worker->generation = ++mGeneration;
    Worker* raw = worker.get();
    mWorkers.push_back(std::move(worker));
    mThread = raw;
    raw->thread = std::jthread([this, raw, runCall = std::move(runCall),
                                finishCall = std::move(finishCall)](std::stop_token stop) mutable {
        RunWorker(*raw, runCall, std::move(finishCall), stop);
    });
}

void ThreadMgr::RunWorker(Worker& worker, const RunCall& runCall, FinishCall finishCall,
                          std::stop_token stop) {
    try {
        runCall(stop);
        if (stop.stop_requested()) Debuger::Warning(kStoppedMessage);
    } catch (const std::exception& error) {
        Debuger::Warning(error.what());
    }
    // If run 2 has finished before the stopped run 1, the slot holds generation 2 and the callback
    // of run 1 is dropped, as 1 >= 2 fails. If run 1 ends first, its callback stays until a tick
    // takes it or run 2 replaces it.
    std::lock_guard lock(mMutex);
    // A superseded run never replaces the finish callback of a newer run.
    if (worker.generation >= mFinishCall.generation) mFinishCall = Pending{worker.generation, std::move(finishCall)};
    // A superseded worker must leave the pointer to its successor alone.
    if (mThread == &worker) mThread = nullptr;
    worker.done = true;
}

void ThreadMgr::CloseRun() {
    std::lock_guard lock(mMutex);
    if (mThread == nullptr) return;
    mThread->thread.request_stop();
    // IsRunning turns false at once, while IsIdle stays false until the stopped worker is done.
    mThread = nullptr;
}

bool ThreadMgr::IsRunning() const {
    std::lock_guard lock(mMutex);
    return mThread != nullptr;
}

bool ThreadMgr::IsIdle() const {
    std::lock_guard lock(mMutex);
    for (const auto& worker : mWorkers) {
        if (!worker->done) return false;
    }
    return true;
}

void ThreadMgr::JoinFinishedWorkers() {
    std::list<std::unique_ptr<Worker>> finished;
    {
        std::lock_guard lock(mMutex);
        for (auto it = mWorkers.begin(); it != mWorkers.end();) {
            if ((*it)->done) {
                finished.push_back(std::move(*it));
                it = mWorkers.erase(it);
            } else {
                ++it;
            }
        }
    }
    finished.clear();  // joins threads that have already left their work
}

void ThreadMgr::Tick(float) {
    FinishCall call;
    {
        std::lock_guard lock(mMutex);
        call = std::move(mFinishCall.call);
        // Only the call is cleared. The generation stays, so an older run that ends late still
        // cannot fill the slot.
        mFinishCall.call = nullptr;
    }
    JoinFinishedWorkers();
    // Called after the lock is released, so the callback may start a new run itself.
    if (call) call();
}

}  // namespace Qolibs
