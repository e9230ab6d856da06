#include "engine/runtime/Dispatch.h"

#include <cassert>
#include <utility>
#include <vector>

#include "engine/runtime/MainThread.h"

namespace engine {
namespace {
thread_local std::vector<DispatchScope::Parked> tParked;
}  // namespace

void DispatchScope::FreeParked() {
    // In the order they were parked, children before their parents as a teardown releases them;
    // a destructor that parks more has them freed in the same pass.
    while (!tParked.empty()) {
        const auto batch = std::exchange(tParked, {});
        for (const DispatchScope::Parked& parked : batch) parked.free(parked.object);
    }
    tParkedAny = false;
}

void DispatchScope::Park(Parked parked) {
    assert(MainThread::IsMainThread());
    if (tDepth == 0) return parked.free(parked.object);
    tParked.push_back(parked);
    tParkedAny = true;
}

}  // namespace engine
