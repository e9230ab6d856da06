/*
 * Keeps one callback and table per template name and calls them when a report for that name
 * arrives. Registration has to come before the report, since a report without an entry is dropped
 * and not stored.
 */
#include "scene/physics/LifeCyclelManager.h"

#include <cassert>

#include "engine/runtime/MainThread.h"

namespace Qolibs {

LifeCyclelManager& LifeCyclelManager::Instance() {
    assert(engine::MainThread::IsMainThread());
    static LifeCyclelManager instance;
    return instance;
}

void LifeCyclelManager::AddRegister(const std::string& name, LifeCycleVo::Call callBackFun, engine::LuaTable callObj) {
    // The name check keeps the first registration; to replace it, call RemoveRegister before
    // registering again.
    if (name.empty() || !callBackFun || !callObj.IsValid() || mLifeCycleDic.contains(name)) return;
    mLifeCycleDic.emplace(name, LifeCycleVo(name, std::move(callBackFun), std::move(callObj)));
}

// Removing an unknown name does nothing.
void LifeCyclelManager::RemoveRegister(const std::string& name) { mLifeCycleDic.erase(name); }

void LifeCyclelManager::CheckTrigger(const std::string& name, const std::string& lifeCycleName) {
    const auto found = mLifeCycleDic.find(name);
    if (found == mLifeCycleDic.end()) return;
    // Copies: the callback may remove its own registration.
    const LifeCycleVo::Call call = found->second.CallBackFun;
    const engine::LuaTable table = found->second.CallObj;
    call(table, lifeCycleName);
}

}  // namespace Qolibs
