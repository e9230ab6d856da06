/*
 * Defers one asset load in the same two ways, by polling isDone on a later frame or by asking for
 * the asset.
 */
#include "engine/assets/AssetBundleRequest.h"

#include "engine/assets/AssetBundle.h"
#include "engine/runtime/Time.h"

namespace engine {

AssetBundleRequest::AssetBundleRequest(std::weak_ptr<AssetBundle> bundle, std::string assetName)
    : mBundle(std::move(bundle)), mAssetName(std::move(assetName)), mStartFrame(Time::frameCount()) {}

void AssetBundleRequest::Complete() const {
    if (mDone) return;
    mDone = true;
    // If the bundle is gone by now, the request still counts as done and its asset stays null.
    if (const auto bundle = mBundle.lock()) mAsset = bundle->LoadAsset(mAssetName);
}

bool AssetBundleRequest::isDone() const {
    if (!mDone && Time::frameCount() > mStartFrame) Complete();
    return mDone;
}

AssetPtr AssetBundleRequest::asset() const {
    Complete();
    return mAsset;
}

}  // namespace engine
