#pragma once
// An open bundle file. Assets are made on first load and the same object is handed out again;
// unloading the bundle closes it, and with unloadAllLoadedObjects also kills the assets made
// from it. What an entry's bytes make is up to the reader registered for its kind (AssetReaders).
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/BundleFormat.h"

namespace engine {

class AssetBundleCreateRequest;
class AssetBundleRequest;
struct AssetReader;

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
public:
    // The bundle that starts `offset` bytes into the file and fills the rest of it; nullptr
    // when the file is missing or holds no such bundle.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, std::uint64_t offset = 0);
    // Opens on a later frame, or at once when its result is asked for.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path, std::uint64_t offset = 0);
    // Every bundle opened and not unloaded, in opening order.
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();

    AssetBundle(std::string name, std::string bytes, std::vector<BundleEntry> index);

    const std::string& name() const { return mName; }
    bool loaded() const { return mLoaded; }
    const std::vector<BundleEntry>& index() const { return mIndex; }
    bool Contains(const std::string& assetName) const;
    std::vector<std::string> GetAllAssetNames() const;
    // Names of the scene assets, without their ".unity" ending.
    std::vector<std::string> GetAllScenePaths() const;

    // nullptr when the bundle is unloaded or holds no such asset (or its content is broken).
    AssetPtr LoadAsset(const std::string& assetName);
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& assetName) {
        const BundleEntry* entry = Find(assetName);
        if (!entry || entry->kind != T::Kind) return nullptr;
        return std::dynamic_pointer_cast<T>(LoadAsset(assetName));
    }
    std::vector<AssetPtr> LoadAllAssets();
    // Delivers on a later frame, or at once when its result is asked for.
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& assetName);

    void Unload(bool unloadAllLoadedObjects);

private:
    const BundleEntry* Find(const std::string& assetName) const;
    AssetPtr Make(const BundleEntry& entry, const AssetReader& reader) const;

    std::string mName;
    std::string mBytes;
    std::vector<BundleEntry> mIndex;
    std::map<std::string, AssetPtr, std::less<>> mMade;
    bool mLoaded = true;
};

}  // namespace engine
