#include "engine/runtime/Dispatch.h"

#include <cassert>
#include <utility>
#include <vector>

#include "engine/runtime/MainThread.h"

namespace engine {
namespace {
thread_local std::vector<std::shared_ptr<void>> tParked;
}  // namespace

void DispatchScope::FreeParked() {
    // In the order they were parked, children before their parents as a teardown releases them;
    // a destructor that parks more has them freed in the same pass.
    while (!tParked.empty()) {
        auto batch = std::exchange(tParked, {});
        for (auto& object : batch) object.reset();
    }
    tParkedAny = false;
}

void DispatchScope::Park(std::shared_ptr<void> object) {
    assert(MainThread::IsMainThread());
    if (!object) return;
    tParked.push_back(std::move(object));
    tParkedAny = true;
    if (tDepth == 0) FreeParked();
}

}  // namespace engine
