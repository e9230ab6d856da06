/*
 * Starts each piece of work on its own thread, which first has to get a permit from the gate of
 * its kind. Gates are shared by the whole program and looked up under one mutex, while waiting for
 * a permit happens outside it. Cancel takes effect up to the moment the work begins; work already
 * running is not interrupted.
 */
#include "resources/tasks/CpuIntensiveTaskAsync.h"

#include <iostream>
#include <map>
#include <memory>
#include <mutex>

#include "core/runtime/TaskSlots.h"

namespace Qolibs {

namespace {
struct Gates {
    std::mutex mutex;
    int maxThreads = 100;
    std::map<CpuIntensiveTaskAsync::TaskType, std::shared_ptr<TaskSlots>> semaphores{
        {CpuIntensiveTaskAsync::TaskType::Default, std::make_shared<TaskSlots>(100)},
        {CpuIntensiveTaskAsync::TaskType::Download, std::make_shared<TaskSlots>(50)},
    };
};

Gates& gates() {
    static Gates instance;
    return instance;
}

std::shared_ptr<TaskSlots> GateOf(CpuIntensiveTaskAsync::TaskType type) {
    std::lock_guard lock(gates().mutex);
    auto& gate = gates().semaphores[type];
    // A kind without an entry gets an empty pointer from the map and is given a gate of the
    // current limit here.
    if (!gate) gate = std::make_shared<TaskSlots>(gates().maxThreads);
    return gate;
}
}  // namespace

// Holds copies of all the thread needs, so RunAsync does not touch the task object.
struct CpuIntensiveTaskAsync::Run {
    std::function<void()> work;
    std::stop_token token;
    std::shared_ptr<TaskSlots> gate;
};

CpuIntensiveTaskAsync::CpuIntensiveTaskAsync(std::function<void()> work, TaskType type)
    : cpuIntensiveWork(std::move(work)), taskType(type) {}

std::future<void> CpuIntensiveTaskAsync::StartRunAsync() {
    // A future from std::async blocks in its destructor until the thread ends, so dropping the
    // result makes the caller wait.
    return std::async(std::launch::async, RunAsync, Run{cpuIntensiveWork, cts.get_token(), GateOf(taskType)});
}

void CpuIntensiveTaskAsync::RunAsync(const Run& run) {
    // A failed Acquire holds no permit, hence the return without Release; all later paths go
    // through the Release at the end.
    if (!run.gate->Acquire(run.token)) {
        std::cout << "Task was cancelled." << std::endl;
        return;
    }
    if (run.token.stop_requested()) {
        std::cout << "Task was cancelled." << std::endl;
    } else {
        try {
            if (run.work) run.work();
        } catch (const std::exception& error) {
            std::cerr << "CpuIntensiveTaskAsync error: " << error.what() << std::endl;
        }
    }
    run.gate->Release();
}

void CpuIntensiveTaskAsync::Cancel() { cts.request_stop(); }

void CpuIntensiveTaskAsync::SetMaxThreads(int value, TaskType type) {
    std::lock_guard lock(gates().mutex);
    if (value == gates().maxThreads) return;
    gates().maxThreads = value;
    auto& gate = gates().semaphores[type];
    if (gate) {
        // Only the difference is added: an idle gate with 50 permits and a value of 80 gets 30
        // more.
        gate->Release(value - gate->Available());
    } else {
        gate = std::make_shared<TaskSlots>(value);
    }
}

int CpuIntensiveTaskAsync::FreePermits(TaskType type) { return GateOf(type)->Available(); }

int CpuIntensiveTaskAsync::PermitRefusals(TaskType type) { return GateOf(type)->Refusals(); }

}  // namespace Qolibs
