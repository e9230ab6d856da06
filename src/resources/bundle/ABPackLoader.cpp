/*
 * Opens, counts and closes bundles for callers that need them at once, and runs the periodic work
 * from Tick. A load maps the asset path to a bundle name, opens the dependencies and then the
 * bundle itself; each goes through LoadSingleAB, which reuses an open bundle before it asks the
 * factory. An unload walks the same names but only lowers their counts; closing is left to the
 * idle check or to the forced calls. Kept-alive bundles sit in a second repository, where loads
 * add no retain and the idle check does not look. Initialize must run first, because without the
 * factory no new bundle can be opened.
 */
#include "resources/bundle/ABPackLoader.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Debug.h"
#include "resources/bundle/ABPackFactory.h"
#include "resources/bundle/ABPackVO.h"
#include "resources/bundle/ABRequestVO.h"

namespace Qolibs {

ABPackLoader::ABPackLoader() { mRequestsPool.SetPoolCount(50); }

// Deliveries that are still pending test this flag before they touch the loader through their
// captured pointer.
ABPackLoader::~ABPackLoader() { *mAlive = false; }

void ABPackLoader::Initialize(const std::string& assetPath) {
    mABPackFactory = std::make_unique<ABPackFactory>();
    mABPackFactory->AddABPath(assetPath);
    // The factory is owned by this loader, so the captured pointer stays valid for as long as the
    // factory can call it. Reset follows because it needs the factory, with its search folder
    // already added.
    mABPackFactory->SetGetLoadedABDelegate([this](const std::string& abname) { return GetAB(abname); });
    Reset();
}

void ABPackLoader::Reset() {
    if (mABPackFactory) mMappingConfig.InitConfig(*mABPackFactory);
}

void ABPackLoader::LoadStartupRes() {
    if (!mABPackFactory) return;
    // LoadABKeepAlive passes over names that are still kept, so the old set has to go before the
    // start-up bundles can be opened anew.
    UnLoadABKeepAliveAll(true);
    mABPackFactory->LoadStartupRes(*this);
}

bool ABPackLoader::GetABNameByFilePath(const std::string& fpath, std::string& abname) const {
    return mMappingConfig.GetABPath(fpath, abname);
}

std::string ABPackLoader::GetABNameByFilePath(const std::string& fname) const {
    std::string abname;
    return GetABNameByFilePath(fname, abname) ? abname : std::string();
}

std::shared_ptr<ABPackVO> ABPackLoader::GetAB(const std::string& abname) const {
    if (const auto* found = mABPackRepository.Find(abname)) return *found;
    if (const auto* found = mABPackKeepAliveRepository.Find(abname)) return *found;
    return nullptr;
}

// Returns the open bundle or opens it, and adds at most one retain. A kept-alive bundle is
// returned before the retain, which matches UnLoadSingleAB: it looks only in the counted
// repository and so releases nothing for it.
std::shared_ptr<ABPackVO> ABPackLoader::LoadSingleAB(const std::string& abname, bool beRetain) {
    std::shared_ptr<engine::AssetBundle> takenOver;
    if (mAsyncLoadingDic.contains(abname) && mABPackFactory) {
        if (auto pending = mABPackFactory->GetAssetBundleCreateRequest(abname)) {
            engine::Debug::LogWarning("尝试同步加载已经处于异步加载中的包" + abname + "，将强制改为同步加载");
            // The pending open is finished here and its bundle handed to the factory, so the file
            // is not opened a second time. When the queued delivery arrives later,
            // FinishAsyncLoadOneABPack finds the entry added below and answers its requests from
            // that.
            takenOver = pending->assetBundle();
        }
    }
    if (const auto* keepAlive = mABPackKeepAliveRepository.Find(abname)) return *keepAlive;
    std::shared_ptr<ABPackVO> vo;
    if (const auto* found = mABPackRepository.Find(abname)) {
        vo = *found;
    } else {
        if (!mABPackFactory) return nullptr;
        vo = mABPackFactory->CreateABPackVO(abname, std::move(takenOver));
        if (!vo) return nullptr;
        vo->SetName(abname);
        mABPackRepository.Add(abname, vo);
    }
    if (beRetain) vo->Retain();
    return vo;
}

// With beRetain, a bundle with two counted dependencies adds three retains, one for each name;
// UnLoadAB gives back the same three. A dependency that fails to open does not stop the rest, and
// only the bundle's own result is returned.
std::shared_ptr<ABPackVO> ABPackLoader::LoadAB(const std::string& abname, bool beRetain) {
    if (const auto* depends = mMappingConfig.GetDepends(abname)) {
        const std::vector<std::string> list = *depends;
        for (const auto& dep : list) LoadSingleAB(dep, beRetain);
    }
    return LoadSingleAB(abname, beRetain);
}

std::shared_ptr<ABPackVO> ABPackLoader::LoadABByFilePath(const std::string& fname, bool beRetain) {
    std::string abname;
    if (!GetABNameByFilePath(fname, abname)) return nullptr;
    return LoadAB(abname, beRetain);
}

// Each call that finds the bundle retains it and its dependencies, even if the asset then comes
// back null, so each needs its own UnLoad.
engine::AssetPtr ABPackLoader::Load(const std::string& fname) {
    const auto vo = LoadABByFilePath(fname, true);
    return vo ? vo->LoadAsset(fname) : nullptr;
}

engine::AssetPtr ABPackLoader::LoadOfKind(const std::string& fname, engine::AssetKind kind) {
    const auto vo = LoadABByFilePath(fname, true);
    return vo ? vo->LoadAsset(fname, kind) : nullptr;
}

bool ABPackLoader::JustLoadAB(const std::string& fname) { return LoadABByFilePath(fname, false) != nullptr; }

void ABPackLoader::UnLoad(const std::string& fname) {
    std::string abname;
    if (GetABNameByFilePath(fname, abname)) UnLoadAB(abname);
}

void ABPackLoader::UnLoadAB(const std::string& abname) {
    if (const auto* depends = mMappingConfig.GetDepends(abname)) {
        const std::vector<std::string> list = *depends;
        for (const auto& dep : list) UnLoadSingleAB(dep);
    }
    UnLoadSingleAB(abname);
}

void ABPackLoader::UnLoadSingleAB(const std::string& abname) {
    if (const auto* found = mABPackRepository.Find(abname)) (*found)->Release();
}

// Moves a bundle out of the counted repository once its assets are loaded. Its dependencies stay
// behind there, and the retain taken by LoadAB keeps the idle check from closing them.
void ABPackLoader::LoadABKeepAlive(const std::string& abname) {
    if (IsKeepAlive(abname)) return;
    auto vo = LoadAB(abname, true);
    if (!vo) return;
    vo->SetName(abname);
    mABPackKeepAliveRepository.Add(abname, vo);
    vo->LoadAllAssets();
    mABPackRepository.Remove(abname);
}

void ABPackLoader::UnLoadABKeepAlive(const std::string& abname, bool beAll) {
    if (const auto* found = mABPackKeepAliveRepository.Find(abname)) {
        const auto vo = *found;
        vo->Dispose(beAll);
        mABPackKeepAliveRepository.Remove(abname);
    }
}

void ABPackLoader::UnLoadABKeepAliveAll(bool beAll) {
    for (const auto& [name, vo] : mABPackKeepAliveRepository) vo->Dispose(beAll);
    mABPackKeepAliveRepository.Clear();
}

void ABPackLoader::Tick(float dt) {
    mElapsedTime += dt;
    // A tick that takes a bundle from the queue puts the idle check off to a later tick; the time
    // added above is kept, so the check is only delayed.
    if (!mIsAsyncing && CheckAsyncLoad()) return;
    if (mElapsedTime > UnloadCheckInterval) {
        mElapsedTime = 0;
        CheckUnLoad(static_cast<int>(UnloadCheckInterval));
    }
}

// Closes bundles with no retains that have been idle for at least the interval in seconds. With
// checks at about 30 s and 60 s, a bundle released at 12 s has been idle for 18 s at the first and
// stays, then for 48 s at the second and goes.
void ABPackLoader::CheckUnLoad(int interval) {
    if (mABPackRepository.Count() == 0) return;
    mIsCheckingUnload = true;
    const auto now = engine::WallClock::Now();
    for (const auto& [name, vo] : mABPackRepository) {
        const double idle = std::chrono::duration<double>(now - vo->IdleTime()).count();
        // Names are only collected here, since removing entries would upset the walk over the
        // repository.
        if (vo->RetainCount() <= 0 && idle >= interval) mTempUnloadingList.push_back(name);
    }
    for (const auto& name : mTempUnloadingList) {
        if (const auto* found = mABPackRepository.Find(name)) {
            const auto vo = *found;
            mABPackRepository.Remove(name);
            vo->Dispose(false);
        }
    }
    mTempUnloadingList.clear();
    mIsCheckingUnload = false;
}

void ABPackLoader::ForceUnload(bool isForceUnloadAll, bool unloadAllLoadedObjects) {
    mElapsedTime = 0;
    if (!isForceUnloadAll) {
        CheckUnLoad(0);
        return;
    }
    if (mABPackRepository.Count() == 0) return;
    for (const auto& [name, vo] : mABPackRepository) mTempUnloadingList.push_back(name);
    const std::vector<std::string> names = std::move(mTempUnloadingList);
    mTempUnloadingList.clear();
    for (const auto& name : names) ForceUnloadABImmediate(name, unloadAllLoadedObjects);
}

void ABPackLoader::ForceUnloadABImmediateByFilePath(const std::string& fname, bool unloadAllLoadedObjects) {
    ForceUnloadABImmediate(GetABNameByFilePath(fname), unloadAllLoadedObjects);
}

void ABPackLoader::ForceUnloadABImmediate(const std::string& abname, bool unloadAllLoadedObjects) {
    const auto* found = mABPackRepository.Find(abname);
    if (!found) return;
    const auto vo = *found;
    // Releasing through UnLoadAB also lowers the dependencies: with 2 retains left, each
    // dependency is released twice. The count is read once, before the loop starts to change it.
    for (int i = vo->RetainCount(); i > 0; --i) UnLoadAB(abname);
    if (mIsCheckingUnload) return;
    vo->Dispose(unloadAllLoadedObjects);
    mABPackRepository.Remove(abname);
}

void ABPackLoader::Clear(bool unloadAllAssets, bool unloadAllKeepAliveAssets) {
    for (const auto& [name, vo] : mABPackRepository) vo->Dispose(unloadAllAssets);
    mABPackRepository.Clear();
    UnLoadABKeepAliveAll(unloadAllKeepAliveAssets);
}

// Closes the bundles whose name begins with the folder's flattened form: "ui/icons" becomes
// "_ui_icons". Retain counts are not consulted, and the entries are removed after the walk.
void ABPackLoader::UnLoadABPackVO(const std::string& startWith) {
    std::string prefix = "_" + startWith;
    for (char& c : prefix) {
        if (c == '/') c = '_';
    }
    std::vector<std::string> names;
    for (const auto& [name, vo] : mABPackRepository) {
        if (name.starts_with(prefix)) {
            vo->Dispose(true);
            names.push_back(name);
        }
    }
    for (const auto& name : names) mABPackRepository.Remove(name);
}

int ABPackLoader::GetLoadedCount() const {
    return static_cast<int>(mABPackRepository.Count() + mABPackKeepAliveRepository.Count());
}

// Counts the names still waiting; the bundle being opened has already left the queue.
int ABPackLoader::GetLoadingCount() const { return static_cast<int>(mAsyncWaitQueue.size()); }

}  // namespace Qolibs
