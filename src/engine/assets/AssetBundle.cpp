/*
 * Opens bundle files and turns their entries into shared assets. Opening checks the declared
 * length against the rest of the file, parses the index and keeps the whole bundle in memory.
 * Loading finds an entry by name, has the reader for its kind make the asset from a copy of its
 * byte range, caches the result and then runs the link step. mLoaded gates the lookups: once
 * Unload clears it, Find returns null and loads give nothing.
 */
#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleRequest.h"
#include "engine/assets/AssetReaders.h"
#include "engine/runtime/Debug.h"

namespace engine {
namespace {

// Weak pointers, so the list does not keep a bundle open. Expired entries stay here until
// GetAllLoadedAssetBundles sweeps them out.
std::vector<std::weak_ptr<AssetBundle>>& OpenBundles() {
    static std::vector<std::weak_ptr<AssetBundle>> bundles;
    return bundles;
}

// The bytes from offset to the end of the file, when they are exactly one declared bundle.
std::optional<std::string> ReadBundleBytes(const std::string& path, std::uint64_t offset) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error || offset >= size) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(static_cast<std::streamoff>(offset));
    // Clamped to what is left: with 5 bytes after offset, head is 5 bytes long and DeclaredLength
    // refuses it as too short.
    std::string head(std::min<std::uint64_t>(20, size - offset), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    const auto declared = BundleFormat::DeclaredLength(head);
    // Checked before the full buffer is allocated. A 1000-byte file opened at offset 100 must
    // declare exactly 900.
    if (!declared || *declared != size - offset) return std::nullopt;
    std::string bytes(*declared, '\0');
    // Reading the head moved the stream on, so go back to read the bundle from its first byte.
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!in) return std::nullopt;
    return bytes;
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, std::uint64_t offset) {
    auto bytes = ReadBundleBytes(path, offset);
    if (!bytes) return nullptr;
    auto index = BundleFormat::ReadIndex(*bytes);
    if (!index) return nullptr;
    auto bundle = std::make_shared<AssetBundle>(std::filesystem::path(path).filename().string(), std::move(*bytes), std::move(*index));
    OpenBundles().push_back(bundle);
    return bundle;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path, std::uint64_t offset) {
    return std::make_shared<AssetBundleCreateRequest>(path, offset);
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<std::shared_ptr<AssetBundle>> open;
    auto& bundles = OpenBundles();
    // The sweep leaves live bundles alone, so the lock() calls below give no null pointers.
    std::erase_if(bundles, [](const std::weak_ptr<AssetBundle>& weak) {
        const auto bundle = weak.lock();
        return !bundle || !bundle->loaded();
    });
    for (const auto& weak : bundles) open.push_back(weak.lock());
    return open;
}

AssetBundle::AssetBundle(std::string name, std::string bytes, std::vector<BundleEntry> index)
    : mName(std::move(name)), mBytes(std::move(bytes)), mIndex(std::move(index)) {}

// The result points into mIndex, which Unload leaves in place. Names are compared exactly, and the
// first match wins.
const BundleEntry* AssetBundle::Find(const std::string& assetName) const {
    if (!mLoaded) return nullptr;
    for (const auto& entry : mIndex) {
        if (entry.name == assetName) return &entry;
    }
    return nullptr;
}

bool AssetBundle::Contains(const std::string& assetName) const { return Find(assetName) != nullptr; }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const auto& entry : mIndex) names.push_back(entry.name);
    return names;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> scenes;
    for (const auto& entry : mIndex) {
        if (entry.kind != AssetKind::Scene) continue;
        std::string name = entry.name;
        // 6 is the length of ".unity": "Level.unity" becomes "Level".
        if (name.ends_with(".unity")) name.resize(name.size() - 6);
        scenes.push_back(name);
    }
    return scenes;
}

// A reader that throws a std::exception costs one asset, not the caller: the error is logged and
// the asset reads as absent.
AssetPtr AssetBundle::Make(const BundleEntry& entry, const AssetReader& reader) const {
    try {
        return reader.read(entry.name, mBytes.substr(entry.offset, entry.length));
    } catch (const std::exception& error) {
        Debug::LogError("bundle " + mName + ": broken " + reader.what + " " + entry.name + ": " + error.what());
        return nullptr;
    }
}

AssetPtr AssetBundle::LoadAsset(const std::string& assetName) {
    const BundleEntry* entry = Find(assetName);
    if (!entry) return nullptr;
    auto made = mMade.find(assetName);
    // A destroyed asset still in the cache is not handed out; it is made afresh and replaces the
    // dead one.
    if (made != mMade.end() && made->second->alive()) return made->second;
    const AssetReader* reader = AssetReaders::Find(entry->kind);
    if (!reader) return nullptr;
    AssetPtr asset = Make(*entry, *reader);
    if (!asset) return nullptr;
    // Cached before linking, so assets that refer to each other end: if A links B and B links A,
    // the inner load of A returns this object instead of reading it again.
    mMade[assetName] = asset;
    if (reader->link) reader->link(*asset, [this](const std::string& name) { return LoadAsset(name); });
    return asset;
}

std::vector<AssetPtr> AssetBundle::LoadAllAssets() {
    std::vector<AssetPtr> assets;
    if (!mLoaded) return assets;
    for (const auto& entry : mIndex) {
        if (auto asset = LoadAsset(entry.name)) assets.push_back(std::move(asset));
    }
    return assets;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& assetName) {
    // The request holds the bundle weakly, so a pending load does not keep it alive.
    return std::make_shared<AssetBundleRequest>(weak_from_this(), assetName);
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!mLoaded) return;
    mLoaded = false;
    if (unloadAllLoadedObjects) {
        for (auto& [name, asset] : mMade) asset->Destroy();
    }
    // Drops the bundle's own references; assets that were not destroyed live on with their other
    // holders.
    mMade.clear();
    mBytes.clear();
    mBytes.shrink_to_fit();
}

}  // namespace engine
