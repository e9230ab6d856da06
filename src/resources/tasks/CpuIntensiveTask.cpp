/*
 * Waits in a routine for a free place, starts the thread, then waits again until the work is done
 * or cancelled. The routine raises currentThreads and the worker lowers it, so a place stays taken
 * until the work itself ends, even after Cancel. Lowering the limit stops nothing: with 8 running
 * and a new limit of 5, the next piece starts once 4 are left.
 */
#include "resources/tasks/CpuIntensiveTask.h"

#include <exception>

#include "core/runtime/CoroutineMgr.h"
#include "core/log/Debuger.h"

namespace Qolibs {

std::atomic<int> CpuIntensiveTask::maxThreads{20};
std::atomic<int> CpuIntensiveTask::currentThreads{0};

CpuIntensiveTask::CpuIntensiveTask(std::function<void()> work) : cpuIntensiveWork(std::move(work)) {}

CpuIntensiveTask::~CpuIntensiveTask() {
    if (mThread.joinable()) mThread.join();
}

engine::Routine CpuIntensiveTask::Run() {
    while (currentThreads.load() >= maxThreads.load()) co_await engine::NextFrame{};
    ++currentThreads;
    mThread = std::jthread([this] { RunWork(); });
    while (!isWorkDone.load(std::memory_order_acquire) && !cts.stop_requested()) co_await engine::NextFrame{};
}

void CpuIntensiveTask::StartRun() { CoroutineMgr::Instance().StartCoroutine(Run()); }

void CpuIntensiveTask::Cancel() { cts.request_stop(); }

void CpuIntensiveTask::SetMaxThreads(int value) { maxThreads = value; }

int CpuIntensiveTask::CurrentThreads() { return currentThreads.load(); }

void CpuIntensiveTask::RunWork() {
    try {
        if (cpuIntensiveWork) cpuIntensiveWork();
    } catch (const std::exception& error) {
        if (!cts.stop_requested()) Debuger::Error("CpuIntensiveTask error: {0}", std::string(error.what()));
    }
    // Release pairs with the acquire in Run: once the routine sees true, it also sees everything
    // the work wrote.
    isWorkDone.store(true, std::memory_order_release);
    --currentThreads;
}

}  // namespace Qolibs
