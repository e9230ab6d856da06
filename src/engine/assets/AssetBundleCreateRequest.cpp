/*
 * Defers opening a bundle until a later frame is seen or the bundle is asked for, with both paths
 * running the same one-time Complete.
 */
#include "engine/assets/AssetBundleCreateRequest.h"

#include "engine/assets/AssetBundle.h"
#include "engine/runtime/Time.h"

namespace engine {

AssetBundleCreateRequest::AssetBundleCreateRequest(std::string path, std::uint64_t offset)
    : mPath(std::move(path)), mOffset(offset), mStartFrame(Time::frameCount()) {}

void AssetBundleCreateRequest::Complete() const {
    if (mDone) return;
    // Set before the open, so a failed one is not retried and keeps giving nullptr.
    mDone = true;
    mBundle = AssetBundle::LoadFromFile(mPath, mOffset);
}

bool AssetBundleCreateRequest::isDone() const {
    if (!mDone && Time::frameCount() > mStartFrame) Complete();
    return mDone;
}

std::shared_ptr<AssetBundle> AssetBundleCreateRequest::assetBundle() const {
    Complete();
    return mBundle;
}

}  // namespace engine
