#pragma once
// A pending bundle open. It completes on the frame after it was started, or at once when its
// bundle is asked for (the synchronous takeover of a pending open).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/runtime/AsyncOperation.h"

namespace engine {

class AssetBundle;

class AssetBundleCreateRequest final : public AsyncOperation {
public:
    AssetBundleCreateRequest(std::string path, std::uint64_t offset);

    bool isDone() const override;
    // Completes the open now when it is still pending; nullptr when nothing opened.
    std::shared_ptr<AssetBundle> assetBundle() const;

private:
    void Complete() const;

    std::string mPath;
    std::uint64_t mOffset;
    long mStartFrame;
    mutable bool mDone = false;
    mutable std::shared_ptr<AssetBundle> mBundle;
};

}  // namespace engine
