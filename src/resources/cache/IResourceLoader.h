#pragma once
// What ResMgr needs of a loader: synchronous and asynchronous loads by asset path, releases,
// bundle-only opens, cancel by serial, scenes and bulk unloads. Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/MediaAsset.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Qolibs {

// The caller's argument travels untouched and comes back with the asset.
using LoadArg = std::any;
using LoadCallback = std::function<void(engine::AssetPtr asset, const LoadArg& arg)>;
using ProgressCallback = std::function<void(float percent)>;

enum class LoadSceneMode { Single = 0, Additive = 1 };

class IResourceLoader {
public:
    virtual ~IResourceLoader() = default;

    virtual engine::AssetPtr Load(const std::string& fname) = 0;
    // Only an asset of T's kind; a typed load retains like Load.
    template <class T>
    std::shared_ptr<T> Load(const std::string& fname) {
        return std::dynamic_pointer_cast<T>(LoadOfKind(fname, T::Kind));
    }
    virtual void UnLoad(const std::string& fname) = 0;
    virtual bool JustLoadAB(const std::string& fname) = 0;
    virtual std::uint32_t LoadAsync(const std::string& fname, LoadCallback call, LoadArg arg) = 0;
    virtual std::uint32_t JustLoadAsync(const std::string& fname, LoadCallback call, LoadArg arg, bool beRetain) = 0;
    virtual void CancelLoadAsync(std::uint32_t sn) = 0;
    virtual void Clear(bool unloadAllAssets, bool unloadAllKeepAliveAssets) = 0;
    virtual void LoadScene(const std::string& scenename, const std::string& scenePath, LoadSceneMode mode) = 0;
    virtual void LoadSceneAsync(const std::string& scenename, const std::string& scenePath, ProgressCallback call, LoadSceneMode mode) = 0;
    virtual void UnLoadSceneAsync(const std::string& scenename, const std::string& scenePath, ProgressCallback call) = 0;
    virtual void ForceUnload(bool isForceUnloadAll, bool unloadAllLoadedObjects) = 0;

protected:
    // The typed load: null unless the asset has the kind.
    virtual engine::AssetPtr LoadOfKind(const std::string& fname, engine::AssetKind kind) = 0;
};

}  // namespace Qolibs
