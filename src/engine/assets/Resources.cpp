#include "engine/assets/Resources.h"

#include <atomic>

namespace engine {
namespace {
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

}  // namespace engine
