#pragma once
// One open bundle with its retain count: each load of a path retains it once, each unload
// releases it once, and a count that has stayed at 0 long enough lets the idle check close it.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "resources/cache/IResourceLoader.h"

namespace engine {
class AssetBundle;
}

namespace Qolibs {

class ChunkedStream;

class ABPackVO {
public:
    using WallTime = std::chrono::system_clock::time_point;

    ABPackVO(std::shared_ptr<engine::AssetBundle> bundle, std::unique_ptr<ChunkedStream> stream = nullptr);
    ~ABPackVO();

    int RetainCount() const { return mRetainCount; }
    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    WallTime IdleTime() const { return mIdleTime; }
    const std::shared_ptr<engine::AssetBundle>& Bundle() const { return mAssetBundle; }

    // Unloads a held bundle (keeping its loaded assets) and closes a held stream first.
    void SetABundle(std::shared_ptr<engine::AssetBundle> bundle, std::unique_ptr<ChunkedStream> stream);
    // The asset named by the path's file-name part (after the last "/", extension kept); null
    // without a bundle.
    engine::AssetPtr LoadAsset(const std::string& fname);
    engine::AssetPtr LoadAsset(const std::string& fname, engine::AssetKind kind);
    void LoadAllAssets();
    // Starts a routine on the launch object whose first step runs inside the call.
    void LoadAssetAsync(const std::string& fname, LoadCallback call, LoadArg arg);
    void Retain() { ++mRetainCount; }
    void Release();
    void SetIsPreLoad();
    void Dispose(bool unLoadAll);

    static std::string FileNameOf(const std::string& fname);

private:
    std::shared_ptr<engine::AssetBundle> mAssetBundle;
    std::unique_ptr<ChunkedStream> mStream;
    std::string mName;
    int mRetainCount = 0;
    WallTime mIdleTime;
};

}  // namespace Qolibs
