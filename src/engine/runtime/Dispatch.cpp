#include "engine/runtime/Dispatch.h"

#include <cassert>
#include <utility>
#include <vector>

#include "engine/runtime/MainThread.h"

namespace engine {
namespace {
thread_local int tDepth = 0;
thread_local std::vector<std::shared_ptr<void>> tParked;

void FreeParked() {
    // In the order they were parked, children before their parents as a teardown releases them;
    // a destructor that parks more has them freed in the same pass.
    while (!tParked.empty()) {
        auto batch = std::exchange(tParked, {});
        for (auto& object : batch) object.reset();
    }
}
}  // namespace

DispatchScope::DispatchScope() { ++tDepth; }

DispatchScope::~DispatchScope() {
    if (--tDepth == 0 && !tParked.empty()) FreeParked();
}

void DispatchScope::Park(std::shared_ptr<void> object) {
    assert(MainThread::IsMainThread());
    if (!object) return;
    tParked.push_back(std::move(object));
    if (tDepth == 0) FreeParked();
}

}  // namespace engine
