/*
 * Keeps the number of free slots under a mutex; Acquire takes one or waits, and both forms of
 * Release add to the number before they wake waiters.
 */
#include "core/runtime/TaskSlots.h"

#include <string>

#include "core/errors/ArgumentOutOfRangeException.h"

namespace Qolibs {

TaskSlots::TaskSlots(int count) : mCount(count) {}

bool TaskSlots::Acquire(std::stop_token stop) {
    std::unique_lock lock(mMutex);
    const auto free = [this] {
        // Runs under the lock at the first look and again after wake-ups, so one wait can count
        // several refusals.
        if (mCount > 0) return true;
        ++mRefusals;
        return false;
    };
    // A free slot wins over a stop already requested, so callers that care must check the token
    // afterwards.
    if (!mFreed.wait(lock, stop, free)) return false;
    --mCount;
    return true;
}

void TaskSlots::Release() {
    {
        std::lock_guard lock(mMutex);
        ++mCount;
    }
    mFreed.notify_one();
}

void TaskSlots::Release(int count) {
    if (count < 1) throw ArgumentOutOfRangeException("releaseCount must be at least 1, was " + std::to_string(count));
    {
        std::lock_guard lock(mMutex);
        mCount += count;
    }
    mFreed.notify_all();
}

int TaskSlots::Available() const {
    std::lock_guard lock(mMutex);
    return mCount;
}

int TaskSlots::Refusals() const {
    std::lock_guard lock(mMutex);
    return mRefusals;
}

}  // namespace Qolibs
