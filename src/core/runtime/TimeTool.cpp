/*
 * Starts a routine that waits and then calls back, on a component created on first use and kept
 * through a weak reference. When that reference yields null, the next call looks for a host again
 * and adds a new component. Without a host, an error is logged and the delayed call is dropped.
 */
#include "core/runtime/TimeTool.h"

#include "core/log/Debuger.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Weak.h"

namespace ZmTools {
namespace {
engine::Weak<TimeTool> gInstance;

// Parameters are taken by value to live in the coroutine frame; references could dangle once
// delayCall has returned.
engine::Routine DelayRoutine(float time, TimeTool::CallBack callback, engine::LuaArgs datas) {
    co_await engine::WaitForSeconds{time};
    if (callback) callback(datas);
}
}  // namespace

TimeTool* TimeTool::Instance() {
    if (TimeTool* existing = gInstance.get()) return existing;
    engine::Camera* mainCamera = engine::Camera::main();
    engine::GameObject* host = mainCamera != nullptr ? mainCamera->gameObject() : engine::GameObject::Find("[LAUNCH]");
    if (host == nullptr) host = engine::GameObject::Find("[SCamera]");
    if (host == nullptr) {
        Qolibs::Debuger::Error("TimeTool instance is not setup ! please setup first !");
        return nullptr;
    }
    gInstance = engine::Weak<TimeTool>(host->AddComponent<TimeTool>());
    return gInstance.get();
}

void TimeTool::delayCall(float time, CallBack callback, engine::LuaArgs datas) {
    if (TimeTool* tool = Instance()) tool->StartCoroutine(DelayRoutine(time, std::move(callback), std::move(datas)));
}

}  // namespace ZmTools
