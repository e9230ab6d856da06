#pragma once
#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace Qolibs {

// A counting semaphore whose wait gives up when a stop is requested, so that waiting tasks can
// be cancelled and joined at shutdown.
class TaskSlots {
public:
    explicit TaskSlots(int count);

    // Takes one slot; false when `stop` was requested before a slot came free.
    bool Acquire(std::stop_token stop);
    void Release();
    // Gives back `count` slots at once; a count below 1 throws ArgumentOutOfRangeException.
    void Release(int count);
    int Available() const;
    // How many times a waiter has looked and found no slot free: a test waits on it to know that
    // a wait is under way before it checks that nothing got past.
    int Refusals() const;

private:
    mutable std::mutex mMutex;
    std::condition_variable_any mFreed;
    int mCount;
    int mRefusals = 0;
};

}  // namespace Qolibs
