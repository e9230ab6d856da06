#pragma once
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "core/runtime/TaskSlots.h"

namespace Qolibs {

// Runs tasks in the background with a bounded number admitted at once. A start never blocks its
// caller: the task waits for a free slot on its own thread. Cancelling reaches only a task that
// has not started its work yet, since the work itself receives no token.
class AsyncMgr {
public:
    using AsyncTaskFunc = std::function<void()>;

    // Identifies one started task; `admitted` completes once the task holds a slot and runs.
    struct Task {
        std::uint64_t id = 0;
        std::shared_future<void> admitted;
    };

    static AsyncMgr* Instance();

    explicit AsyncMgr(int maxConcurrentTasks);
    ~AsyncMgr();

    Task StartAsyncTask(AsyncTaskFunc asyncTaskFunc);
    void StopAsyncTask(const Task& task);
    void StopAllAsyncTasks();

    // Tasks between their start and their end (waiting for a slot or running).
    int RunningCount() const;

private:
    void RunTask(std::uint64_t id, const AsyncTaskFunc& func, std::promise<void>& admitted,
                 std::stop_token token);
    void Forget(std::uint64_t id);

    TaskSlots semaphore;
    mutable std::mutex mMutex;
    std::uint64_t mNextId = 0;
    std::map<std::uint64_t, std::stop_source> cancellationTokens;
    std::map<std::uint64_t, std::jthread> tasks;
    std::map<std::uint64_t, std::jthread> mFinished;  // ended tasks whose threads wait to be joined
};

}  // namespace Qolibs
