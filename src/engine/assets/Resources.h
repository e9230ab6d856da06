#pragma once
// Engine-wide asset services that have no observable effect in a headless player beyond being
// asked for: the unload of unreferenced assets and the warm-up of every loaded shader. Both are
// counted so that tests can see them.
namespace engine {

class Resources {
public:
    static void UnloadUnusedAssets();
    static int unloadUnusedAssetsCount();
    static void WarmupAllShaders();
    static int warmupAllShadersCount();
    // Tests: both counts back to 0.
    static void ResetCounts();
};

}  // namespace engine
