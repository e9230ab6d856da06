#pragma once
// A pending asset load from a bundle: done on the frame after it started, or at once when its
// asset is asked for.
#include <memory>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/runtime/AsyncOperation.h"

namespace engine {

class AssetBundle;

class AssetBundleRequest final : public AsyncOperation {
public:
    AssetBundleRequest(std::weak_ptr<AssetBundle> bundle, std::string assetName);

    bool isDone() const override;
    AssetPtr asset() const;

private:
    void Complete() const;

    std::weak_ptr<AssetBundle> mBundle;
    std::string mAssetName;
    long mStartFrame;
    mutable bool mDone = false;
    mutable AssetPtr mAsset;
};

}  // namespace engine
