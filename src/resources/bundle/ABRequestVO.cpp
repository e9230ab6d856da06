/*
 * Fills, checks and answers one pooled load request. A serial of 0 means none is held, which lets
 * SetData and Recover return a held serial to SnMgr just once.
 */
#include "resources/bundle/ABRequestVO.h"

#include "core/runtime/SnMgr.h"

namespace Qolibs {

void ABRequestVO::SetData(std::uint32_t sn, std::string abname, std::string fname, bool isKeepLoad, LoadCallback call, LoadArg arg,
                          bool beRetain) {
    if (Sn != 0) SnMgr::Instance()->DisposeSn(Sn);
    Sn = sn;
    ABPath = std::move(abname);
    FilePath = std::move(fname);
    IsKeepLoad = isKeepLoad;
    Callback_ = std::move(call);
    LoadAssetArg = std::move(arg);
    BeRetain = beRetain;
}

void ABRequestVO::Recover() {
    if (Sn != 0) {
        SnMgr::Instance()->DisposeSn(Sn);
        Sn = 0;
    }
    Callback_ = nullptr;
    LoadAssetArg.reset();
}

bool ABRequestVO::CheckRequestValid() {
    if (!FilePath.empty() && Callback_) return true;
    // A callback gets here only with an empty path; a request without a callback is refused
    // silently, even with a path.
    if (Callback_) Callback_(nullptr, LoadAssetArg);
    return false;
}

void ABRequestVO::LoadAssetDone(const engine::AssetPtr& asset) {
    if (Callback_) Callback_(asset, LoadAssetArg);
}

}  // namespace Qolibs
