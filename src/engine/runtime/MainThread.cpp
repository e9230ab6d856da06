/*
 * Tasks from any thread are appended to one mutex-guarded queue, which RunPending empties in the
 * order of posting.
 */
#include "engine/runtime/MainThread.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/runtime/Debug.h"

namespace engine {
namespace {
std::atomic<std::thread::id> gMainThread{std::this_thread::get_id()};

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};
Queue& queue() {
    static Queue q;
    return q;
}
}  // namespace

void MainThread::Post(std::function<void()> work) {
    // Calling an empty function would throw bad_function_call later, far from whoever posted it.
    if (!work) return;
    std::lock_guard lock(queue().mutex);
    queue().work.push_back(std::move(work));
}

bool MainThread::IsMainThread() { return gMainThread.load() == std::this_thread::get_id(); }

void MainThread::BindCurrentThread() { gMainThread = std::this_thread::get_id(); }

void MainThread::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queue().mutex);
        // The swap empties the queue under the lock and the tasks run outside it, so a task may
        // Post without deadlocking on the mutex.
        batch.swap(queue().work);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
    }
}

}  // namespace engine
