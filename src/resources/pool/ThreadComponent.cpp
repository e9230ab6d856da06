/*
 * Passes work items between the main thread and one background thread through two locked queues.
 * LateUpdate fills an item and pushes it to UpdateList; Loop takes it, runs it and puts it into
 * UpdatePoolList, from where a later LateUpdate takes it again instead of allocating. Each item
 * carries its own copy of the function and a share of its instance's alive flag, so the thread
 * never has to reach into the component.
 */
#include "resources/pool/ThreadComponent.h"

#include <deque>
#include <mutex>
#include <thread>
#include <typeinfo>

#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/runtime/Time.h"

namespace Qolibs {
namespace {

struct ThreadUpdateVo {
    std::shared_ptr<std::atomic<bool>> Target;
    float DeltaTime = 0;
    float UnscaledDeltaTime = 0;
    ThreadComponent::UpdateFun OnUpdateFun;
};

// A first-in first-out queue whose every operation is atomic.
class SyncQueue {
public:
    void Push(std::unique_ptr<ThreadUpdateVo> item) {
        std::lock_guard lock(mMutex);
        mItems.push_back(std::move(item));
    }
    std::unique_ptr<ThreadUpdateVo> Take() {
        std::lock_guard lock(mMutex);
        if (mItems.empty()) return nullptr;
        auto item = std::move(mItems.front());
        mItems.pop_front();
        return item;
    }
    void Clear() {
        std::lock_guard lock(mMutex);
        mItems.clear();
    }

private:
    std::mutex mMutex;
    std::deque<std::unique_ptr<ThreadUpdateVo>> mItems;
};

SyncQueue& UpdateList() {
    static SyncQueue queue;
    return queue;
}
SyncQueue& UpdatePoolList() {
    static SyncQueue queue;
    return queue;
}

std::mutex gThreadMutex;
std::unique_ptr<std::jthread> gThread;

void Loop(std::stop_token stop) {
    while (!stop.stop_requested()) {
        auto item = UpdateList().Take();
        if (!item) {
            // An empty queue is polled rather than waited on, so new work or a stop request may go
            // unnoticed for about 33 milliseconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(33));
            continue;
        }
        try {
            if (item->Target && *item->Target && item->OnUpdateFun) item->OnUpdateFun(item->DeltaTime, item->UnscaledDeltaTime);
            // Emptied before it is parked, so an idle item does not keep the function's captures
            // or the flag alive. An item whose function throws is not parked but freed.
            item->OnUpdateFun = nullptr;
            item->Target.reset();
            UpdatePoolList().Push(std::move(item));
        } catch (const std::exception& error) {
            // Message, then what stands in for the trace here: the exception's type.
            engine::Debug::LogWarning(error.what());
            engine::Debug::LogWarning(typeid(error).name());
        }
    }
}

}  // namespace

void ThreadComponent::Start() {
    std::lock_guard lock(gThreadMutex);
    if (!gThread) gThread = std::make_unique<std::jthread>(Loop);
}

void ThreadComponent::LateUpdate() {
    if (!mOnUpdateFun) return;
    auto item = UpdatePoolList().Take();
    if (!item) item = std::make_unique<ThreadUpdateVo>();
    item->Target = mAlive;
    item->DeltaTime = engine::Time::deltaTime();
    item->UnscaledDeltaTime = engine::Time::unscaledDeltaTime();
    item->OnUpdateFun = mOnUpdateFun;
    UpdateList().Push(std::move(item));
}

// Queued items hold their own copy of the function, so it is the flag, not the clearing, that
// makes the thread skip them.
void ThreadComponent::OnDestroy() {
    *mAlive = false;
    ClearUpdateFun();
}

void ThreadComponent::DestroyThread() {
    std::unique_ptr<std::jthread> thread;
    {
        std::lock_guard lock(gThreadMutex);
        // Taken out under the lock but joined outside it, so work still running can call
        // ThreadRunning without a deadlock; it answers false from here on.
        thread = std::move(gThread);
    }
    thread.reset();  // requests the stop and joins
    // Emptied only after the join, because the running item is still pushed here when it finishes.
    UpdatePoolList().Clear();
    UpdateList().Clear();
}

bool ThreadComponent::ThreadRunning() {
    std::lock_guard lock(gThreadMutex);
    return gThread != nullptr;
}

}  // namespace Qolibs
