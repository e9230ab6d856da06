#pragma once
// One asynchronous load request of the bundle loader, recycled through its pool. A request
// without a file path asks only for its bundle to be open.
#include <cstdint>
#include <string>

#include "core/data/IPoolVO.h"
#include "resources/cache/IResourceLoader.h"

namespace Qolibs {

class ABRequestVO final : public IPoolVO {
public:
    std::uint32_t Sn = 0;
    std::string ABPath;
    std::string FilePath;  // empty for bundle-only requests
    LoadCallback Callback_;
    LoadArg LoadAssetArg;
    bool IsKeepLoad = false;
    bool BeRetain = false;

    // Hands back a serial the record still holds, then stores the new values.
    void SetData(std::uint32_t sn, std::string abname, std::string fname, bool isKeepLoad, LoadCallback call, LoadArg arg, bool beRetain);
    // Hands back the serial and drops the callback and argument.
    void Recover();
    // True with a file path and a callback; a bundle-only request with a callback is answered
    // here with a null asset.
    bool CheckRequestValid();
    void LoadAssetDone(const engine::AssetPtr& asset);

    void onRecover() override { Recover(); }
};

}  // namespace Qolibs
