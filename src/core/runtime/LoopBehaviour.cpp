#include "core/runtime/LoopBehaviour.h"

#include <cassert>

#include "core/log/Debuger.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/Time.h"

namespace Qolibs {
namespace {
LoopBehaviour* gInstance = nullptr;
}

LoopBehaviour* LoopBehaviour::Instance() { return gInstance; }

LoopBehaviour* LoopBehaviour::RequireInstance() {
    if (gInstance == nullptr) Debuger::Error("LoopBehaviour instance is not setup ! please setup first !");
    return gInstance;
}

void LoopBehaviour::SetupInstance(LoopBehaviour* ins) {
    if (gInstance != nullptr) {
        Debuger::Error("ins is setup already !");
        return;
    }
    gInstance = ins;
    // No pass runs until something registers.
    if (ins != nullptr) ins->SetEnabled(false);
}

void LoopBehaviour::OnDestroy() {
    if (gInstance == this) gInstance = nullptr;
}

void LoopBehaviour::AddLoopIns(ILoopIns* ins) {
    // The list is walked by the frame: a manager created on a worker must not register from there.
    assert(engine::MainThread::IsMainThread());
    if (ins == nullptr) {
        Debuger::Error("LoopBehaviour.AddLoopIns: ins is null");
        return;
    }
    for (auto& entry : mLoopIns) {
        if (entry.LoopIns == ins) {
            entry.BeRemove = false;
            return;
        }
    }
    mLoopIns.push_back(LoopVo1{false, ins});
    SetEnabled(true);
}

void LoopBehaviour::RemoveLoopIns(ILoopIns* ins) {
    for (auto& entry : mLoopIns) {
        if (entry.LoopIns == ins) {
            entry.BeRemove = true;
            return;
        }
    }
}

void LoopBehaviour::ClearAll() {
    if (gInstance == nullptr) return;
    auto& list = gInstance->mLoopIns;
    for (auto it = list.rbegin(); it != list.rend(); ++it) it->BeRemove = true;
}

int LoopBehaviour::GetUpdateCount() const { return static_cast<int>(mLoopIns.size()); }
int LoopBehaviour::GetLoopTimerCount() const { return static_cast<int>(mLoopIns.size()); }

void LoopBehaviour::Update() {
    const float dt = engine::Time::deltaTime();
    const std::size_t n = mLoopIns.size();
    // Entries are looked up anew at each step: a Tick may append (not ticked before next frame)
    // or mark entries. An exception from a Tick ends the pass here, removal step included.
    for (std::size_t i = 0; i < n; ++i) {
        const LoopVo1 entry = mLoopIns[i];
        if (!entry.BeRemove && entry.LoopIns != nullptr) entry.LoopIns->Tick(dt);
    }
    for (std::size_t i = n; i-- > 0;) {
        if (mLoopIns[i].BeRemove || mLoopIns[i].LoopIns == nullptr) {
            mLoopIns.erase(mLoopIns.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace Qolibs
