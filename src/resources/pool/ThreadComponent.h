#pragma once
// Moves a per-frame update off the main thread: after every frame's updates each instance with an
// update function queues one work item with that frame's times, and one background thread shared
// by all instances runs the items in order. Items of a destroyed instance are skipped. Templates
// place it by the name "ThreadComponent", without fields.
#include <atomic>
#include <functional>
#include <memory>

#include "engine/scene/MonoBehaviour.h"

namespace Qolibs {

class ThreadComponent : public engine::MonoBehaviour {
public:
    using UpdateFun = std::function<void(float deltaTime, float unscaledDeltaTime)>;

    void SetUpdateFun(UpdateFun fun) { mOnUpdateFun = std::move(fun); }
    void ClearUpdateFun() { mOnUpdateFun = nullptr; }
    // Ends the shared thread (it finishes the item it runs) and empties both queues; the next
    // instance that starts creates a new thread.
    static void DestroyThread();
    static bool ThreadRunning();

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    UpdateFun mOnUpdateFun;
    // Read by the shared thread: false once the instance is destroyed.
    std::shared_ptr<std::atomic<bool>> mAlive = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace Qolibs
