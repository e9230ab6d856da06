/*
 * Counts requests for engine-wide asset work and backs the header's typed registry with its thread
 * check and its error message.
 */
#include "engine/assets/Resources.h"

#include <atomic>
#include <cassert>

#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"

namespace engine {
namespace {
// Atomic, so the counts can be raised from any thread, unlike the registry.
std::atomic<int> gUnloadUnused{0};
std::atomic<int> gWarmupAll{0};
}  // namespace

void Resources::UnloadUnusedAssets() { ++gUnloadUnused; }
int Resources::unloadUnusedAssetsCount() { return gUnloadUnused; }
void Resources::WarmupAllShaders() { ++gWarmupAll; }
int Resources::warmupAllShadersCount() { return gWarmupAll; }
void Resources::ResetCounts() {
    gUnloadUnused = 0;
    gWarmupAll = 0;
}

// A debug check: with NDEBUG defined the assert compiles to nothing.
void Resources::AssertMainThread() { assert(MainThread::IsMainThread()); }

void Resources::LogNotRegistered(const std::string& name) {
    Debug::LogError(std::string("Resources.Load: nothing is registered as ").append(name));
}

}  // namespace engine
