/*
 * Declares one loader whose synchronous, asynchronous and scene calls share the same repositories,
 * so a bundle opened by one route is found by the others. A path becomes a bundle name through the
 * mapping, and the name is the key to everything else. An asynchronous request goes from the wait
 * map to the list being answered, while its bundle's name goes from the wait queue to the loading
 * set. The state has no locks and relies on staying on one thread.
 */
#pragma once
// The players' loader: maps an asset path to its bundle, opens the bundle's dependencies and the
// bundle, and loads the asset by its file name. Every open bundle counts its retains; bundles
// idle at 0 for 30 s are closed by the idle check in Tick. Start-up bundles are kept alive
// outside the count. Asynchronous loads queue per bundle and are served one bundle at a time.
// Main thread only.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/data/Dictionary.h"
#include "core/runtime/ILoopIns.h"
#include "core/data/ObjPool.h"
#include "resources/bundle/ABMappingConfig.h"
#include "resources/cache/IResourceLoader.h"

namespace engine {
class AssetBundle;
}

namespace Qolibs {

class ABPackFactory;
class ABPackVO;
class ABRequestVO;

class ABPackLoader final : public IResourceLoader, public ILoopIns {
public:
    using Repository = Dictionary<std::string, std::shared_ptr<ABPackVO>>;
    // Serves both as the time between idle checks in Tick and as the idle time a bundle must
    // reach.
    static constexpr float UnloadCheckInterval = 30.0f;

    ABPackLoader();
    ~ABPackLoader() override;

    engine::AssetPtr Load(const std::string& fname) override;
    void UnLoad(const std::string& fname) override;
    bool JustLoadAB(const std::string& fname) override;
    // The result is the number that CancelLoadAsync takes. It is 0 when there is nothing to
    // cancel: the path has no bundle, no callback was given, or a kept-alive bundle served the
    // request directly.
    std::uint32_t LoadAsync(const std::string& fname, LoadCallback call, LoadArg arg) override;
    std::uint32_t JustLoadAsync(const std::string& fname, LoadCallback call, LoadArg arg, bool beRetain) override;
    void CancelLoadAsync(std::uint32_t sn) override;
    void Clear(bool unloadAllAssets, bool unloadAllKeepAliveAssets) override;
    void LoadScene(const std::string& scenename, const std::string& scenePath, LoadSceneMode mode) override;
    void LoadSceneAsync(const std::string& scenename, const std::string& scenePath, ProgressCallback call, LoadSceneMode mode) override;
    void UnLoadSceneAsync(const std::string& scenename, const std::string& scenePath, ProgressCallback call) override;
    void ForceUnload(bool isForceUnloadAll, bool unloadAllLoadedObjects) override;
    void Tick(float dt) override;

    ABMappingConfig& MappingConfig() { return mMappingConfig; }
    ABPackFactory* GetABPackFactory() const { return mABPackFactory.get(); }

    void Initialize(const std::string& assetPath);
    void Reset();
    void LoadStartupRes();
    void LoadABKeepAlive(const std::string& abname);
    void UnLoadABKeepAlive(const std::string& abname, bool beAll);
    void UnLoadABKeepAliveAll(bool beAll);
    std::shared_ptr<ABPackVO> LoadABByFilePath(const std::string& fname, bool beRetain);
    std::shared_ptr<ABPackVO> LoadAB(const std::string& abname, bool beRetain);
    std::shared_ptr<ABPackVO> LoadSingleAB(const std::string& abname, bool beRetain);
    void UnLoadAB(const std::string& abname);
    void UnLoadSingleAB(const std::string& abname);
    std::shared_ptr<ABPackVO> GetAB(const std::string& abname) const;
    bool GetABNameByFilePath(const std::string& fpath, std::string& abname) const;
    std::string GetABNameByFilePath(const std::string& fname) const;
    void ForceUnloadABImmediateByFilePath(const std::string& fname, bool unloadAllLoadedObjects);
    void ForceUnloadABImmediate(const std::string& abname, bool unloadAllLoadedObjects);
    void CheckUnLoad(int interval);
    void UnLoadABPackVO(const std::string& startWith);
    int GetLoadedCount() const;
    int GetLoadingCount() const;

    // The asynchronous queue.
    std::uint32_t LoadABAsync(const std::string& abname, LoadCallback call, const std::string& fname, LoadArg arg, bool beRetain);
    void AddAsyncLoadRequest(std::uint32_t sn, const std::string& abname, const std::string& fname, bool isKeepLoad, LoadCallback call,
                             LoadArg arg, bool beRetain);
    bool CheckAsyncLoad();
    void FinishAsyncLoadOneABPack(const std::string& abname, std::shared_ptr<ABPackVO> buildVO);
    bool IsAsyncing() const { return mIsAsyncing; }

protected:
    engine::AssetPtr LoadOfKind(const std::string& fname, engine::AssetKind kind) override;

private:
    bool IsKeepAlive(const std::string& abname) const { return mABPackKeepAliveRepository.ContainsKey(abname); }
    void RecoverRequest(const std::shared_ptr<ABRequestVO>& request);
    void FinishCurrent(const std::string& abname);

    // Null until Initialize; until then a synchronous load of a bundle that is not open gives
    // null.
    std::unique_ptr<ABPackFactory> mABPackFactory;
    ABMappingConfig mMappingConfig;
    Repository mABPackRepository;
    // Bundles here are outside the idle check and go only through the keep-alive unloads or Clear.
    Repository mABPackKeepAliveRepository;
    // Working list for CheckUnLoad and ForceUnload, empty again when either is done.
    std::vector<std::string> mTempUnloadingList;
    // Holds a name at most once, because a name is added only when mAsyncWaitRequestMap has no
    // entry for it.
    std::deque<std::string> mAsyncWaitQueue;
    // A name is here from the moment it leaves the queue until FinishCurrent. LoadSingleAB reads
    // it to learn that an open may be pending which it can take over.
    std::set<std::string, std::less<>> mAsyncLoadingDic;
    // An entry outlasts its place in the queue: it stays while the bundle is being opened, so
    // later requests with a callback join it and are answered by the same open.
    std::map<std::string, std::vector<std::shared_ptr<ABRequestVO>>, std::less<>> mAsyncWaitRequestMap;
    // Requests already taken out of the wait map but perhaps not answered yet; kept so that
    // CancelLoadAsync can still find them.
    std::vector<std::shared_ptr<ABRequestVO>> mAsyncFinishCurrentRequests;
    ObjPool mRequestsPool;
    // True from CheckAsyncLoad until FinishCurrent; while it is set, new requests wait and Tick
    // starts no other bundle.
    bool mIsAsyncing = false;
    bool mIsCheckingUnload = false;
    float mElapsedTime = 0;
    // Deliveries of routines that outlive the loader find this false and do nothing.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace Qolibs
