#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "core/runtime/ILoopIns.h"

namespace Qolibs {

// Runs one piece of work at a time on a background thread and delivers its finish callback on
// the main thread at the next tick. Threads cannot be aborted: a stopped run is asked to stop
// through its stop token, and still ends with its warning and its finish hand-over.
class ThreadMgr : public ILoopIns {
public:
    using RunCall = std::function<void(std::stop_token)>;
    using FinishCall = std::function<void()>;

    static ThreadMgr* Instance();
    // The instance when it was created already; teardown must not create it.
    static ThreadMgr* Existing();

    ThreadMgr();
    ~ThreadMgr() override;

    void StartRun(RunCall runCall, FinishCall finishCall);
    void StartRun(std::function<void()> runCall, FinishCall finishCall);
    void CloseRun();
    // At quit: stops every worker, current and stopped, waits for each to end its run, and
    // drops the finish callback still to be handed over.
    void Shutdown();
    void Tick(float dt) override;

    bool IsRunning() const;
    // No worker, current or stopped, is still inside its run or its hand-over.
    bool IsIdle() const;

private:
    struct Worker {
        std::uint64_t generation = 0;
        std::atomic<bool> done{false};
        std::jthread thread;
    };
    struct Pending {
        std::uint64_t generation = 0;
        FinishCall call;
    };

    void RunWorker(Worker& worker, const RunCall& runCall, FinishCall finishCall, std::stop_token stop);
    void JoinFinishedWorkers();

    mutable std::mutex mMutex;
    std::list<std::unique_ptr<Worker>> mWorkers;  // current and stopped workers not yet joined
    Worker* mThread = nullptr;                     // the current worker
    std::uint64_t mGeneration = 0;
    Pending mFinishCall;                           // the hand-over slot
};

}  // namespace Qolibs
