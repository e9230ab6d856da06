/*
 * Guards one deque with one mutex: tasks go in at the back and come out at the front without
 * blocking, and a separate wait lets a thread sleep until something is queued.
 */
#include "resources/zip/MissionQueue.h"

namespace Qolibs {

void MissionQueue::Push(std::shared_ptr<IMissionTask> task) {
    {
        std::lock_guard lock(mMutex);
        mTasks.push_back(std::move(task));
    }
    mQueued.notify_all();
}

std::shared_ptr<IMissionTask> MissionQueue::TryPop() {
    std::lock_guard lock(mMutex);
    if (mTasks.empty()) return nullptr;
    std::shared_ptr<IMissionTask> task = std::move(mTasks.front());
    mTasks.pop_front();
    return task;
}

bool MissionQueue::Empty() const {
    std::lock_guard lock(mMutex);
    return mTasks.empty();
}

int MissionQueue::Size() const {
    std::lock_guard lock(mMutex);
    return static_cast<int>(mTasks.size());
}

void MissionQueue::Clear() {
    // Declared before the lock and so destroyed after it: the dropped tasks are released with the
    // mutex already free.
    std::deque<std::shared_ptr<IMissionTask>> dropped;
    std::lock_guard lock(mMutex);
    dropped.swap(mTasks);
}

void MissionQueue::WaitForTask(std::stop_token stop, std::chrono::milliseconds limit) {
    std::unique_lock lock(mMutex);
    // The task stays in the queue, so the caller still has to pop and may get none.
    mQueued.wait_for(lock, stop, limit, [this] { return !mTasks.empty(); });
}

}  // namespace Qolibs
