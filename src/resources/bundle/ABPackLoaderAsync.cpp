// The asynchronous half of the bundle loader: requests queue per bundle; one bundle at a time is
// opened and all its waiting requests answered before the next bundle is taken.
#include "core/runtime/SnMgr.h"
#include "core/log/Debuger.h"
#include "resources/bundle/ABPackFactory.h"
#include "resources/bundle/ABPackLoader.h"
#include "resources/bundle/ABPackVO.h"
#include "resources/bundle/ABRequestVO.h"

namespace Qolibs {

// With no bundle for the path, the callback runs with null before this returns, so callers must be
// ready for an answer inside the call.
std::uint32_t ABPackLoader::LoadAsync(const std::string& fname, LoadCallback call, LoadArg arg) {
    std::string abname;
    if (!GetABNameByFilePath(fname, abname)) {
        if (call) call(nullptr, arg);
        return 0;
    }
    return LoadABAsync(abname, std::move(call), fname, std::move(arg), true);
}

std::uint32_t ABPackLoader::JustLoadAsync(const std::string& fname, LoadCallback call, LoadArg arg, bool beRetain) {
    std::string abname;
    if (!GetABNameByFilePath(fname, abname)) {
        if (call) call(nullptr, arg);
        return 0;
    }
    return LoadABAsync(abname, std::move(call), std::string(), std::move(arg), beRetain);
}

// Open dependencies are retained at once and missing ones are queued ahead of the bundle. The
// queue is served from the front, so a dependency newly queued here is opened before a bundle
// queued after it.
std::uint32_t ABPackLoader::LoadABAsync(const std::string& abname, LoadCallback call, const std::string& fname, LoadArg arg, bool beRetain) {
    bool allReady = true;
    if (const auto* depends = mMappingConfig.GetDepends(abname)) {
        const std::vector<std::string> list = *depends;
        for (const auto& dep : list) {
            if (const auto* retained = mABPackRepository.Find(dep)) {
                if (beRetain) (*retained)->Retain();
            } else if (!IsKeepAlive(dep)) {
                AddAsyncLoadRequest(0, dep, std::string(), false, nullptr, LoadArg(), beRetain);
                allReady = false;
            }
        }
    }
    // A kept-alive bundle skips the queue only when no dependency had to be queued; otherwise its
    // request waits its turn behind them. An empty file name asks for the bundle alone and is
    // answered with a null asset.
    if (allReady) {
        if (const auto* keepAlive = mABPackKeepAliveRepository.Find(abname)) {
            if (call) {
                if (fname.empty()) call(nullptr, arg);
                else (*keepAlive)->LoadAssetAsync(fname, std::move(call), std::move(arg));
            }
            return 0;
        }
    }
    if (call) {
        const std::uint32_t sn = SnMgr::Instance()->GetSn();
        AddAsyncLoadRequest(sn, abname, fname, false, std::move(call), std::move(arg), beRetain);
        return sn;
    }
    AddAsyncLoadRequest(0, abname, fname, false, nullptr, LoadArg(), beRetain);
    return 0;
}

void ABPackLoader::AddAsyncLoadRequest(std::uint32_t sn, const std::string& abname, const std::string& fname, bool isKeepLoad,
                                       LoadCallback call, LoadArg arg, bool beRetain) {
    auto list = mAsyncWaitRequestMap.find(abname);
    if (list == mAsyncWaitRequestMap.end()) {
        mAsyncWaitQueue.push_back(abname);
        list = mAsyncWaitRequestMap.emplace(abname, std::vector<std::shared_ptr<ABRequestVO>>()).first;
    } else if (!call) {
        return;
    }
    auto request = mRequestsPool.Get<ABRequestVO>();
    request->SetData(sn, abname, fname, isKeepLoad, std::move(call), std::move(arg), beRetain);
    // The request must be in the list before CheckAsyncLoad runs, as the open may finish inside
    // that call and would otherwise find nobody to answer.
    list->second.push_back(std::move(request));
    if (!mIsAsyncing) CheckAsyncLoad();
}

// Takes one bundle from the queue and reports whether there was one. Finishing a bundle does not
// start the next, so three queued names need three calls, from Tick or from a new request.
bool ABPackLoader::CheckAsyncLoad() {
    if (mAsyncWaitQueue.empty()) return false;
    // Set before the open because a delivery may come within this call: FinishCurrent then clears
    // the flag, and setting it afterwards would leave the queue blocked.
    mIsAsyncing = true;
    const std::string name = mAsyncWaitQueue.front();
    mAsyncWaitQueue.pop_front();
    mAsyncLoadingDic.insert(name);
    if (const auto* retained = mABPackRepository.Find(name)) {
        FinishAsyncLoadOneABPack(name, *retained);
    } else if (mABPackFactory) {
        std::weak_ptr<bool> alive = mAlive;
        mABPackFactory->CreateABPackVOAsyc(name, [this, alive, name](std::shared_ptr<ABPackVO> vo) {
            // The loader may be gone by the time the bundle arrives, so the flag is tested before
            // any member is used.
            if (alive.lock() && *alive.lock()) FinishAsyncLoadOneABPack(name, std::move(vo));
        });
    } else {
        FinishAsyncLoadOneABPack(name, nullptr);
    }
    return true;
}

void ABPackLoader::RecoverRequest(const std::shared_ptr<ABRequestVO>& request) {
    request->Recover();
    mRequestsPool.Recover(request);
}

void ABPackLoader::FinishCurrent(const std::string& abname) {
    mAsyncFinishCurrentRequests.clear();
    mAsyncLoadingDic.erase(abname);
    mIsAsyncing = false;
}

// Settles which bundle object is used, then answers the requests waiting for it. An entry already
// in the repository, for instance from a synchronous load that took over the open, wins over the
// delivered one.
void ABPackLoader::FinishAsyncLoadOneABPack(const std::string& abname, std::shared_ptr<ABPackVO> buildVO) {
    std::shared_ptr<ABPackVO> bundle;
    if (const auto* retained = mABPackRepository.Find(abname)) {
        bundle = *retained;
        if (buildVO && buildVO != bundle) {
            buildVO->Dispose(false);
            Debuger::Warning("异步加载相同资源 {0} ?", abname);
        }
    } else if (buildVO) {
        bundle = std::move(buildVO);
        bundle->SetName(abname);
        // A kept-alive bundle must not enter the counted repository as well, or the idle check
        // could close it.
        if (!IsKeepAlive(abname)) mABPackRepository.Add(abname, bundle);
    } else {
        Debuger::Warning("异步加载资源 {0} 失败", abname);
    }

    const auto found = mAsyncWaitRequestMap.find(abname);
    if (found == mAsyncWaitRequestMap.end()) {
        FinishCurrent(abname);
        return;
    }
    // The list is taken out and its entry erased before any callback runs. A callback that asks
    // for the same bundle thus starts a new entry, and does not extend the list being walked.
    const std::vector<std::shared_ptr<ABRequestVO>> requests = std::move(found->second);
    mAsyncWaitRequestMap.erase(found);
    mAsyncFinishCurrentRequests = requests;

    // A failed open still answers each waiting request, with null, and frees the queue for the
    // next bundle.
    if (!bundle) {
        for (const auto& request : requests) {
            request->LoadAssetDone(nullptr);
            RecoverRequest(request);
        }
        FinishCurrent(abname);
        return;
    }
    const std::size_t n = requests.size();
    // The counter is shared because asset deliveries may come after this method has returned. With
    // 3 requests of which 1 is not valid, that one counts 1 at its turn in the loop and the two
    // deliveries add the rest; whichever brings it to 3 calls FinishCurrent.
    auto handled = std::make_shared<std::size_t>(0);
    std::weak_ptr<bool> alive = mAlive;
    for (const auto& request : requests) {
        // The retain does not depend on the validity check below, so a request that no longer
        // wants an answer still counts on the bundle.
        if (request->BeRetain) bundle->Retain();
        if (request->CheckRequestValid()) {
            bundle->LoadAssetAsync(request->FilePath, [this, alive, request, handled, n, abname](engine::AssetPtr asset, const LoadArg&) {
                if (!alive.lock() || !*alive.lock()) return;
                ++*handled;
                request->LoadAssetDone(asset);
                RecoverRequest(request);
                if (*handled == n) FinishCurrent(abname);
            }, LoadArg());
        } else {
            ++*handled;
            RecoverRequest(request);
            if (*handled == n) {
                FinishCurrent(abname);
                return;
            }
        }
    }
}

// Requests being answered are searched first, then the waiting ones. A cancelled request stays in
// its list with its number and callback cleared, so the count in FinishAsyncLoadOneABPack still
// adds up and the bundle is still opened. Number 0 is refused because it marks requests that have
// no number.
void ABPackLoader::CancelLoadAsync(std::uint32_t sn) {
    if (sn == 0) return;
    auto cancel = [sn](const std::shared_ptr<ABRequestVO>& request) {
        if (request->Sn != sn) return false;
        SnMgr::Instance()->DisposeSn(sn);
        request->Sn = 0;
        request->Callback_ = nullptr;
        return true;
    };
    for (const auto& request : mAsyncFinishCurrentRequests) {
        if (cancel(request)) return;
    }
    for (auto& [name, list] : mAsyncWaitRequestMap) {
        for (const auto& request : list) {
            if (cancel(request)) return;
        }
    }
}

}  // namespace Qolibs
