#pragma once
// Turns a bundle entry's bytes into an asset, by kind. The bundle layer knows no asset type of the
// concerns above it: each concern registers the readers of the kinds it owns (render its textures,
// sprites, materials, shaders and meshes, audio its clips and mixers, anim its clips and
// controllers), and InstallAssetReaders (player/) installs them all at start-up, before any bundle
// loads. A kind without a reader loads as nothing. Main thread only; the table is filled at
// start-up and only read after that.
#include <functional>
#include <map>
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

// Loads another asset of the bundle being read.
using SiblingLoader = std::function<AssetPtr(const std::string& assetName)>;

struct AssetReader {
    // Names the kind in the error logged when the reader throws ("animation clip").
    std::string what;
    // The asset the bytes make; throws when they are broken.
    std::function<AssetPtr(const std::string& name, std::string bytes)> read;
    // Runs once the asset is handed out, so it may load other assets of its bundle (a sprite's
    // texture) without reading itself again; empty for a kind that needs none.
    std::function<void(Asset& asset, const SiblingLoader& load)> link = {};
};

class AssetReaders {
public:
    // A second registration of a kind replaces the first.
    static void Register(AssetKind kind, AssetReader reader);
    // nullptr when no reader is registered for the kind.
    static const AssetReader* Find(AssetKind kind);

private:
    static std::map<AssetKind, AssetReader>& Table();
};

}  // namespace engine
