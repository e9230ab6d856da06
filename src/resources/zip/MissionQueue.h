#pragma once
// A FIFO queue of mission tasks shared by the threads of one pipeline; a dispatcher can wait for
// a task to arrive instead of polling.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>

#include "resources/zip/IMissionTask.h"

namespace Qolibs {

class MissionQueue {
public:
    void Push(std::shared_ptr<IMissionTask> task);
    // None when the queue is empty.
    std::shared_ptr<IMissionTask> TryPop();
    bool Empty() const;
    int Size() const;
    void Clear();
    // Returns once a task is queued, a stop is requested or the time has passed.
    void WaitForTask(std::stop_token stop, std::chrono::milliseconds limit);

private:
    mutable std::mutex mMutex;
    std::condition_variable_any mQueued;
    std::deque<std::shared_ptr<IMissionTask>> mTasks;
};

}  // namespace Qolibs
