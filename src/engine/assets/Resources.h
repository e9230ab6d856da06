#pragma once
// Engine-wide asset services that have no observable effect in a headless player beyond being
// asked for: the unload of unreferenced assets and the warm-up of every loaded shader. Both are
// counted so that tests can see them. Beside them, assets registered by name per type (the compute
// programs of the GPU device): Load gives the registered object, nullptr, logged, for a name never
// registered. Main thread only for the registry.
#include <map>
#include <memory>
#include <string>

namespace engine {

class Resources {
public:
    static void UnloadUnusedAssets();
    static int unloadUnusedAssetsCount();
    static void WarmupAllShaders();
    static int warmupAllShadersCount();
    // Tests: both counts back to 0.
    static void ResetCounts();

    template <class T>
    static void Register(std::string name, std::shared_ptr<T> asset) {
        Registered<T>()[std::move(name)] = std::move(asset);
    }
    template <class T>
    static std::shared_ptr<T> Load(const std::string& name) {
        const auto& assets = Registered<T>();
        const auto found = assets.find(name);
        if (found != assets.end()) return found->second;
        LogNotRegistered(name);
        return nullptr;
    }

private:
    template <class T>
    static std::map<std::string, std::shared_ptr<T>>& Registered() {
        AssertMainThread();
        static std::map<std::string, std::shared_ptr<T>> assets;
        return assets;
    }
    static void AssertMainThread();
    static void LogNotRegistered(const std::string& name);
};

}  // namespace engine
