#pragma once
// Bounded pools of reusable objects (scratch arrays, child lists). The pool keeps only idle items:
// Get hands out the oldest idle one (in the state it was added) or makes a new one; Add keeps an
// item only while fewer than MaxSize are idle, and drops it otherwise. A MaxSize of 0 or below
// keeps nothing.
//
// Thread: any. Every operation takes the pool's re-entrant lock; Get runs the factory while holding
// it, so a factory must not wait on another thread that uses the same pool. A failure (the
// factory's included) releases the lock and passes to the caller.
#include <deque>
#include <functional>
#include <mutex>
#include <utility>

namespace GPUInstance {

template <typename T>
class AsynchPoolNoNew {
public:
    AsynchPoolNoNew(std::function<T()> makeNew, int maxSize) : MakeNew(std::move(makeNew)), mMaxSize(maxSize) {}

    T Get() {
        std::lock_guard lock(mLock);
        if (mQueue.empty()) return MakeNew();
        T item = std::move(mQueue.front());
        mQueue.pop_front();
        return item;
    }
    void Add(T item) {
        std::lock_guard lock(mLock);
        if (static_cast<long long>(mQueue.size()) < mMaxSize) mQueue.push_back(std::move(item));
    }
    void Clear() {
        std::lock_guard lock(mLock);
        mQueue.clear();
    }
    int Count() const {
        std::lock_guard lock(mLock);
        return static_cast<int>(mQueue.size());
    }
    int MaxSize() const { return mMaxSize; }

    const std::function<T()> MakeNew;

private:
    const int mMaxSize;
    mutable std::recursive_mutex mLock;
    std::deque<T> mQueue;
};

// A pool whose new items are value-initialised.
template <typename T>
class AsynchPool : public AsynchPoolNoNew<T> {
public:
    explicit AsynchPool(int maxSize) : AsynchPoolNoNew<T>([] { return T{}; }, maxSize) {}
};

}  // namespace GPUInstance
