#pragma once
// What a script holds of an asset: a shared reference, so that the asset's memory stays while the
// script holds it, and a destroyed asset reads as dead (nil to the checks) all the same.
#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class LuaAsset {
public:
    explicit LuaAsset(AssetPtr asset) : mAsset(std::move(asset)) {}

    const AssetPtr& get() const { return mAsset; }
    bool IsAlive() const { return engine::IsAlive(mAsset); }
    std::string name() const { return mAsset->name(); }
    std::string kind() const;
    // The stored bytes of a text, media or variant asset; the JSON of a template; empty for an
    // audio clip or mixer, which keep no file bytes.
    std::string text() const;

    // Registers the class for the scripts as "Engine.Asset".
    static void Register();

private:
    AssetPtr mAsset;
};

}  // namespace engine
