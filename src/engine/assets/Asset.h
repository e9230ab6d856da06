#pragma once
// An asset loaded from a bundle: a name, a kind tag and a liveness flag. Assets are shared
// (std::shared_ptr); unloading a bundle with its assets, or an explicit destroy, kills them, and
// every holder then sees a dead asset, as destroyed engine objects read as gone.
#include <memory>
#include <string>

#include "engine/assets/AssetKind.h"
#include "engine/assets/HideFlags.h"

namespace engine {

class Asset {
public:
    Asset(std::string name, AssetKind kind) : mName(std::move(name)), mKind(kind) {}
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const std::string& name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    AssetKind kind() const { return mKind; }
    HideFlags hideFlags() const { return mHideFlags; }
    void SetHideFlags(HideFlags flags) { mHideFlags = flags; }
    bool alive() const { return mAlive; }
    void Destroy() { mAlive = false; }

private:
    std::string mName;
    AssetKind mKind;
    HideFlags mHideFlags = HideFlags::None;
    bool mAlive = true;
};

using AssetPtr = std::shared_ptr<Asset>;

// Null and destroyed assets both read as absent.
inline bool IsAlive(const Asset* asset) { return asset != nullptr && asset->alive(); }
inline bool IsAlive(const AssetPtr& asset) { return IsAlive(asset.get()); }

}  // namespace engine
