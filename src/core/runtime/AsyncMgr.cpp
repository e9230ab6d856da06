/*
 * Runs each task on a thread of its own, while the slots limit how many work at the same time. A
 * start records a stop source and a thread under a new id; that thread waits for a slot, completes
 * the caller's future, works, returns the slot and parks its own thread object for a later join.
 * One mutex guards the id counter and the three maps.
 */
#include "core/runtime/AsyncMgr.h"

#include <exception>

#include "engine/runtime/Debug.h"

namespace Qolibs {

AsyncMgr* AsyncMgr::Instance() {
    static AsyncMgr instance(20);
    return &instance;
}

AsyncMgr::AsyncMgr(int maxConcurrentTasks) : semaphore(maxConcurrentTasks) {}

AsyncMgr::~AsyncMgr() {
    // Waiting tasks listen to these stop sources, not to the token of their jthread, so the stop
    // request made by the jthread destructor would not wake them.
    StopAllAsyncTasks();
    std::map<std::uint64_t, std::jthread> running;
    std::map<std::uint64_t, std::jthread> finished;
    {
        // Only the swap is done under the lock; joining under it would deadlock with a task that
        // is entering Forget.
        std::lock_guard lock(mMutex);
        running.swap(tasks);
        finished.swap(mFinished);
    }
    running.clear();  // joins; waiting tasks leave their wait on the stop request
    finished.clear();
}

AsyncMgr::Task AsyncMgr::StartAsyncTask(AsyncTaskFunc asyncTaskFunc) {
    auto admitted = std::make_shared<std::promise<void>>();
    Task task;
    task.admitted = admitted->get_future().share();
    // Declared before the lock and so destroyed after it: the joins happen with the mutex
    // released.
    std::map<std::uint64_t, std::jthread> finished;
    std::lock_guard lock(mMutex);
    // Threads of ended tasks have returned from their work; they are joined as this call ends.
    finished.swap(mFinished);
    task.id = ++mNextId;
    std::stop_source source;
    cancellationTokens.emplace(task.id, source);
    // The lock is still held, so a task that ends at once waits in Forget until its thread is in
    // the map and can be parked.
    tasks.emplace(task.id, std::jthread([this, id = task.id, func = std::move(asyncTaskFunc), admitted,
                                         token = source.get_token()] {
        RunTask(id, func, *admitted, token);
    }));
    return task;
}

void AsyncMgr::RunTask(std::uint64_t id, const AsyncTaskFunc& func, std::promise<void>& admitted,
                       std::stop_token token) {
    if (!semaphore.Acquire(token)) {
        // A cancelled wait completes the future too, so nobody waiting on it hangs; completion
        // alone does not prove that the work ran.
        admitted.set_value();
        engine::Debug::Log("AsyncMgr : Task was canceled");
        Forget(id);
        return;
    }
    admitted.set_value();
    // Catches a stop that came in while the slot was being taken; past this check the work runs to
    // its end.
    if (token.stop_requested()) {
        engine::Debug::Log("AsyncMgr : Task was canceled");
    } else {
        try {
            func();
        } catch (const std::exception& error) {
            engine::Debug::LogError(error.what());
        }
    }
    semaphore.Release();
    Forget(id);
}

void AsyncMgr::Forget(std::uint64_t id) {
    std::lock_guard lock(mMutex);
    cancellationTokens.erase(id);
    auto it = tasks.find(id);
    if (it != tasks.end()) {
        // A thread cannot join itself: park it until the next start or the destructor.
        mFinished.insert(std::move(*it));
        tasks.erase(it);
    }
}

void AsyncMgr::StopAsyncTask(const Task& task) {
    std::lock_guard lock(mMutex);
    auto it = cancellationTokens.find(task.id);
    if (it != cancellationTokens.end()) it->second.request_stop();
}

void AsyncMgr::StopAllAsyncTasks() {
    std::lock_guard lock(mMutex);
    for (auto& [id, source] : cancellationTokens) source.request_stop();
    // The tasks themselves stay in the map, and in RunningCount, until each one reaches Forget.
    cancellationTokens.clear();
}

int AsyncMgr::RunningCount() const {
    std::lock_guard lock(mMutex);
    return static_cast<int>(tasks.size());
}

}  // namespace Qolibs
