/*
 * Serves assets by path from a cache in front of the loader and decides when each one goes back to
 * it. A load looks in mResourceCache, which maps a path to an index in mEntries, and on a miss
 * asks the loader and adds an entry. UnLoad only marks; Tick runs Sweep, which drops marked
 * entries whose delay is over, while the limit rules and ForceUnload drop entries without waiting
 * for a mark. Removal can move entries to new indexes, so code that walks mEntries first collects
 * paths and removes them after the walk.
 */
#include "resources/cache/ResMgr.h"

#include <algorithm>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/assets/Resources.h"
#include "engine/assets/ShaderVariantCollection.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "resources/bundle/ABPackLoader.h"
#include "resources/cache/GoRefHandle.h"

namespace Qolibs {

ResMgr* ResMgr::Ins() {
    // Object templates resolve their asset-path fields through the cache from the first use on.
    static ResMgr* const instance = [] {
        // The manager is built before the resolver is installed, and the enclosing static
        // initialiser does both once, however often Ins is called.
        static ResMgr mgr;
        engine::TemplateAssets::SetResolver([](const std::string& path) { return Ins()->Load(path); });
        return &mgr;
    }();
    return instance;
}

float ResMgr::Now() { return mClock = static_cast<float>(engine::Time::time()); }

void ResMgr::OnBundleLoader(void (ABPackLoader::*step)()) {
    // The cast gives null for a missing loader as well as for one of another type, so a single
    // test covers both.
    auto* loader = dynamic_cast<ABPackLoader*>(mLoader.get());
    if (!loader) return;
    try {
        (loader->*step)();
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(error.what());
    }
}

void ResMgr::ReSetupLoader() { OnBundleLoader(&ABPackLoader::Reset); }

void ResMgr::LoadStartupRes() { OnBundleLoader(&ABPackLoader::LoadStartupRes); }

// The delay in seconds follows the path's ending, compared case-sensitively: "a/b.prefab" gets 90,
// "a/b.json" 1 and an ending not listed 30. It is stored in the entry on adding and is a minimum,
// since entries leave only at a sweep: a prefab marked 10 s into the clock, with sweeps near 30,
// 60, 90 and 120, goes at the one near 120.
float ResMgr::GetUnloadTimeoutByPath(const std::string& path) const {
    if (path.ends_with(".prefab")) return static_cast<float>(mPrefabCheckTime);
    if (path.ends_with(".jpg") || path.ends_with(".png")) return static_cast<float>(mImgCheckTime);
    if (path.ends_with(".anim")) return static_cast<float>(mAnimCheckTime);
    if (path.ends_with(".txt") || path.ends_with(".json")) return static_cast<float>(mTxtCheckTime);
    return static_cast<float>(mDefaultCheckTime);
}

// The pointer leads into mEntries, so it holds only until the next add or removal, which may move
// the array.
const ResMgr::ResourceCacheEntry* ResMgr::FindEntry(const std::string& path) const {
    const auto found = mResourceCache.find(path);
    return found == mResourceCache.end() ? nullptr : &mEntries[found->second];
}

void ResMgr::PushHistory(std::deque<std::string>& history, const std::string& path) {
    history.push_back(path);
    while (history.size() > static_cast<std::size_t>(ResourceHistoryKeepCount)) history.pop_front();
}

// Newest first, each path after a line break. A negative count gives an empty text, and a count
// above the stored number gives all that is stored.
std::string ResMgr::History(const std::deque<std::string>& history, int count) {
    std::string text;
    const int n = std::min<int>(std::max(count, 0), static_cast<int>(history.size()));
    for (int i = 0; i < n; ++i) text += "\n" + history[history.size() - 1 - static_cast<std::size_t>(i)];
    return text;
}

// Called from the cache lookup when an entry's asset is no longer alive. The removal isn't written
// to the history, unlike the one in RemoveFromResourceCacheImmediately.
void ResMgr::ForgetDead(const std::string& name) {
    // The entry's retain goes back with it.
    RemovePlain(name);
    if (mLoader) mLoader->UnLoad(name);
}

// Takes over a freshly loaded asset; a dead or null one is ignored. If the path already has an
// entry, that entry keeps its own asset and is only refreshed and unmarked.
void ResMgr::AddToResourceCache(const std::string& path, const engine::AssetPtr& obj) {
    if (!engine::IsAlive(obj)) return;
    if (const auto found = mResourceCache.find(path); found != mResourceCache.end()) {
        mEntries[found->second].mLastReferenceTime = Now();
        mEntries[found->second].mUnloading = false;
        return;
    }
    mEntries.push_back({obj, path, Now(), false, GetUnloadTimeoutByPath(path)});
    // The index is the position just pushed, so nothing may be inserted between the push and this
    // line.
    mResourceCache.emplace(path, mEntries.size() - 1);
    PushHistory(mResourceAddHistory, path);
    for (auto& rule : mCacheLimitRuleList) {
        if (path.find(rule.ResKey) == std::string::npos) continue;
        // A path the rule already lists isn't counted twice; the search then goes on to the next
        // rule with a matching key.
        if (std::find(rule.ResPathList.begin(), rule.ResPathList.end(), path) != rule.ResPathList.end()) continue;
        rule.ResPathList.push_back(path);
        // The new path is last in the rule's list and the check drops from the front, so older
        // paths go before it. With a SafeCount of 0 the new entry itself goes too, while the
        // caller still holds the asset.
        CheckRule(rule, true);
        // One add enters the path into one rule at most, so the order in which rules were set
        // decides between overlapping keys.
        break;
    }
}

// Removes the entry alone, without releasing the path in the loader or writing history; callers do
// that where it is needed.
void ResMgr::RemovePlain(const std::string& path) {
    const auto found = mResourceCache.find(path);
    if (found == mResourceCache.end()) return;
    // The slot is emptied, not erased, so the indexes held in mResourceCache for later entries
    // stay right.
    mEntries[found->second] = ResourceCacheEntry{};
    mResourceCache.erase(found);
    // Compacting waits for more than 32 holes that also make up over half of the array: 33 holes
    // among 65 slots compact it (66 > 65), 33 among 66 don't. This keeps removals cheap on
    // average.
    if (++mHoles > 32 && mHoles * 2 > mEntries.size()) CompactEntries();
}

void ResMgr::CompactEntries() {
    std::erase_if(mEntries, [](const ResourceCacheEntry& entry) { return !entry.mResource; });
    mHoles = 0;
    // Erasing has shifted the entries that remain, so each path's index is written anew. The order
    // of adding is kept.
    for (std::size_t i = 0; i < mEntries.size(); ++i) mResourceCache[mEntries[i].mResourcePath] = i;
}

void ResMgr::RemoveFromResourceCacheImmediately(const std::string& fpath) {
    // A path without an entry holds no retain here, so releasing it in the loader would take away
    // one that belongs to someone else.
    if (!mResourceCache.contains(fpath)) return;
    RemovePlain(fpath);
    if (mLoader) mLoader->UnLoad(fpath);
    PushHistory(mResourceRemoveHistory, fpath);
}

// Expects that Load has checked for a loader and found no live entry.
engine::AssetPtr ResMgr::LoadUncached(const std::string& fname) {
    auto asset = mLoader->Load(fname);
    if (!engine::IsAlive(asset)) {
        // The failed load is released as well, so that a missing asset leaves no retain behind.
        mLoader->UnLoad(fname);
        return nullptr;
    }
    AddToResourceCache(fname, asset);
    return asset;
}

// One path can be loaded as different kinds, but the cache keeps a single entry for it. A cached
// asset of another kind is therefore released first and the path loaded again; if the new asset
// isn't of the wanted kind either, it is released and the result is null.
engine::AssetPtr ResMgr::LoadOfKind(const std::string& fname, engine::AssetKind kind) {
    if (!mLoader) return nullptr;
    if (auto cached = TryGetResourceFromCache(fname)) {
        if (cached->kind() == kind) return cached;
        RemoveFromResourceCacheImmediately(fname);
    }
    auto asset = mLoader->Load(fname);
    if (!engine::IsAlive(asset) || asset->kind() != kind) {
        mLoader->UnLoad(fname);
        return nullptr;
    }
    AddToResourceCache(fname, asset);
    return asset;
}

// Nothing is released here. The delay starts at this moment, and marking again restarts it, while
// any later hit on the path clears the mark. Marks aren't counted: one UnLoad marks the entry
// however many loads came before.
void ResMgr::UnLoad(const std::string& fname) {
    const auto found = mResourceCache.find(fname);
    if (found == mResourceCache.end()) return;
    mEntries[found->second].mLastReferenceTime = Now();
    mEntries[found->second].mUnloading = true;
}

void ResMgr::UnLoads(const std::vector<std::string>& fnames) {
    for (const auto& fname : fnames) UnLoad(fname);
}

std::uint32_t ResMgr::LoadAysn(const std::string& fname, LoadCallback call, LoadArg args) {
    if (!mLoader) {
        // Without a loader the callback gets an empty LoadArg, not the caller's args.
        if (call) call(nullptr, LoadArg());
        return 0;
    }
    if (auto cached = TryGetResourceFromCache(fname)) {
        // On a hit the callback runs before this method returns, and the serial 0 stands for a
        // load with nothing left to cancel.
        if (call) call(cached, args);
        return 0;
    }
    // The asset enters the cache before the callback runs, so a load of the same path from inside
    // the callback is already a hit. The lambda holds copies of the path and callback because it
    // may run after this call has ended.
    return mLoader->LoadAsync(fname, [this, fname, call](engine::AssetPtr asset, const LoadArg& arg) {
        if (engine::IsAlive(asset)) AddToResourceCache(fname, asset);
        else if (mLoader) mLoader->UnLoad(fname);
        if (call) call(asset, arg);
    }, std::move(args));
}

// Each path goes straight to the loader, even one that is cached. The list callback runs once,
// when as many answers are in as there were paths, failed ones included.
std::vector<std::uint32_t> ResMgr::LoadAysnList(const std::vector<std::string>& fnames, ListCallback call) {
    if (!mLoader) {
        if (call) call({});
        return {};
    }
    const std::size_t n = fnames.size();
    auto results = std::make_shared<std::vector<engine::AssetPtr>>();
    results->reserve(n);
    std::vector<std::uint32_t> serials;
    for (const auto& path : fnames) {
        serials.push_back(mLoader->LoadAsync(path, [this, path, n, results, call](engine::AssetPtr asset, const LoadArg&) {
            if (engine::IsAlive(asset)) AddToResourceCache(path, asset);
            else if (mLoader) mLoader->UnLoad(path);
            // Results stand in the order of arrival, not in that of fnames, and a failed load
            // keeps its place in the list.
            results->push_back(asset);
            if (results->size() == n && call) call(*results);
        }, LoadArg()));
    }
    return serials;
}

std::uint32_t ResMgr::JustLoadAsync(const std::string& fname, LoadCallback call, LoadArg arg, bool beRetain) {
    if (!mLoader) {
        if (call) call(nullptr, LoadArg());
        return 0;
    }
    // Passes the cache by on both sides: no lookup before, no entry after. A retain taken through
    // beRetain is therefore not one that a sweep gives back.
    return mLoader->JustLoadAsync(fname, std::move(call), std::move(arg), beRetain);
}

void ResMgr::CancelLoadAsync(std::uint32_t sn) {
    if (mLoader) mLoader->CancelLoadAsync(sn);
}

// The path is marked on failure because the load before it left an unmarked entry that no instance
// will use.
engine::GameObject* ResMgr::Tag(const std::string& path, engine::GameObject* instance) {
    if (!instance) {
        engine::Debug::LogWarning("[" + path + "] can't load go");
        UnLoad(path);
        return nullptr;
    }
    // The handle carries the path, which ties the instance to the cache entry it was made from.
    if (auto* handle = instance->AddComponent<GoRefHandle>()) handle->SetupRefKey(path);
    return instance;
}

// The euler angles are used only together with a position; with a null pos the template is
// instantiated by its parent alone. An asset that is no template leaves the instance null, which
// Tag then reports.
engine::GameObject* ResMgr::Instantiate(const std::string& path, const engine::AssetPtr& asset, engine::Transform* parent,
                                        const engine::Vector3* pos, const engine::Vector3* euler) {
    const auto* objectTemplate = dynamic_cast<const engine::ObjectTemplate*>(asset.get());
    engine::GameObject* instance = nullptr;
    if (objectTemplate) instance = pos ? objectTemplate->Instantiate(parent, *pos, euler) : objectTemplate->Instantiate(parent);
    return Tag(path, instance);
}

engine::GameObject* ResMgr::LoadGO(const std::string& path) {
    const auto asset = Load(path);
    if (!asset) return nullptr;
    const engine::Vector3 origin{};
    const engine::Vector3 noRotation{};
    return Instantiate(path, asset, nullptr, &origin, &noRotation);
}

engine::GameObject* ResMgr::LoadGO01(const std::string& path, engine::Transform* parent, const engine::Vector3& pos) {
    const auto asset = Load(path);
    if (!asset) return nullptr;
    const engine::Vector3 noRotation{};
    return Instantiate(path, asset, parent, &pos, &noRotation);
}

engine::GameObject* ResMgr::LoadGO02(const std::string& path, engine::Transform* parent, const engine::Vector3& pos, const engine::Vector3& euler) {
    const auto asset = Load(path);
    if (!asset) return nullptr;
    return Instantiate(path, asset, parent, &pos, &euler);
}

// Unlike LoadGO, this passes no position or rotation. For a cached path the instance is made and
// handed over before the method returns 0.
std::uint32_t ResMgr::LoadGOAysn(const std::string& path, std::function<void(engine::GameObject*)> call) {
    if (auto cached = TryGetResourceFromCache(path)) {
        engine::GameObject* instance = Instantiate(path, cached, nullptr, nullptr, nullptr);
        if (call) call(instance);
        return 0;
    }
    return LoadAysn(path, [this, path, call](engine::AssetPtr asset, const LoadArg&) {
        engine::GameObject* instance = asset ? Instantiate(path, asset, nullptr, nullptr, nullptr) : nullptr;
        if (call) call(instance);
    });
}

// The asset is marked right after loading, so it stays for at least its delay and a real load in
// that time takes it over by clearing the mark. The callback runs before the mark, and also when
// the load failed.
void ResMgr::PreLoad(const std::string& cusPath, ObjectCallback cusCB, LoadArg cusCBObj) {
    Load(cusPath);
    if (cusCB) cusCB(cusCBObj);
    UnLoad(cusPath);
}

void ResMgr::PreLoadSprite(const std::string& cusPath) {
    // Loads by the sprite kind, so an asset of another kind cached under this path is replaced.
    LoadSprite(cusPath);
    UnLoad(cusPath);
}

void ResMgr::PreLoadList(const std::vector<std::string>& paths, ObjectCallback cusCB, LoadArg cusCBObj) {
    for (const auto& path : paths) Load(path);
    if (cusCB) cusCB(cusCBObj);
    UnLoads(paths);
}

std::uint32_t ResMgr::PreLoadAsyn(const std::string& cusPath, ObjectCallback cusCB, LoadArg cusCBObj) {
    return LoadAysn(cusPath, [this, cusPath, cusCB, cusCBObj](engine::AssetPtr, const LoadArg&) {
        if (cusCB) cusCB(cusCBObj);
        UnLoad(cusPath);
    });
}

std::vector<std::uint32_t> ResMgr::PreLoadListAsyn(const std::vector<std::string>& paths, ObjectCallback cusCB, LoadArg cusCBObj) {
    // The wrapper passes on just the last progress report, so the callback runs once after all
    // paths are done. An empty list has no report and so no callback.
    return PreLoadListAsyn01(paths, [cusCB](const LoadArg& obj, int done, int total) {
        if (done == total && cusCB) cusCB(obj);
    }, std::move(cusCBObj));
}

std::vector<std::uint32_t> ResMgr::PreLoadListAsyn01(const std::vector<std::string>& paths, ProgressObjectCallback cusCB, LoadArg cusCBObj) {
    const int n = static_cast<int>(paths.size());
    // The counter is shared by the callbacks of all paths and must outlive this call, as they may
    // run later.
    auto done = std::make_shared<int>(0);
    std::vector<std::uint32_t> serials;
    for (const auto& path : paths) {
        // A cached path reports inside this loop, before the serials are returned, and adds a 0 to
        // them.
        serials.push_back(LoadAysn(path, [this, path, n, done, cusCB, cusCBObj](engine::AssetPtr, const LoadArg&) {
            // Failed loads count as done too, so the last report has done equal to total: for
            // three paths 1/3, 2/3, 3/3, in order of arrival.
            ++*done;
            if (cusCB) cusCB(cusCBObj, *done, n);
            UnLoad(path);
        }));
    }
    return serials;
}

void ResMgr::LoadScene(const std::string& scenename, const std::string& scenePath, LoadSceneMode mode) {
    if (mLoader) mLoader->LoadScene(scenename, scenePath, mode);
}

void ResMgr::LoadSceneAsync(const std::string& scenename, const std::string& scenePath, ProgressCallback call, LoadSceneMode mode) {
    // Without a loader the progress callback still gets 100, so a caller that waits for the end
    // isn't left hanging.
    if (mLoader) mLoader->LoadSceneAsync(scenename, scenePath, std::move(call), mode);
    else if (call) call(100);
}

void ResMgr::UnLoadSceneAsync(const std::string& scenename, const std::string& scenePath, ProgressCallback call) {
    if (mLoader) mLoader->UnLoadSceneAsync(scenename, scenePath, std::move(call));
    else if (call) call(100);
}

// Trims a list that has passed LimitCount down to SafeCount, oldest first. With a limit of 10 and
// a safe count of 6, the eleventh path gives k = 5: indexes 4 to 0 are released and 6 paths stay.
// The gap between the two numbers keeps each further add from trimming again.
void ResMgr::CheckRule(ResourceCacheRule& rule, bool unloadUnused) {
    const int c = static_cast<int>(rule.ResPathList.size());
    if (c <= rule.LimitCount) return;
    const int k = c - rule.SafeCount;
    // A safe count at or above the list's size leaves nothing to drop, even when the limit is
    // passed.
    if (k <= 0) return;
    for (int i = k - 1; i >= 0; --i) RemoveFromResourceCacheImmediately(rule.ResPathList[static_cast<std::size_t>(i)]);
    rule.ResPathList.erase(rule.ResPathList.begin(), rule.ResPathList.begin() + k);
    if (unloadUnused) engine::Resources::UnloadUnusedAssets();
}

void ResMgr::SetRule(const std::string& resKey, int limitCount, int safeCount, bool isCheckAll) {
    for (const auto& rule : mCacheLimitRuleList) {
        // The first rule for a key stays; setting it again with other numbers changes nothing.
        if (rule.ResKey == resKey) return;
    }
    mCacheLimitRuleList.push_back({resKey, limitCount, safeCount, {}});
    if (!isCheckAll) return;
    // All rules are filled from the cache, not just the new one. The walk only lists paths, and
    // CheckRule removes entries after it has ended.
    for (std::size_t r = 0; r < mCacheLimitRuleList.size(); ++r) {
        auto& rule = mCacheLimitRuleList[r];
        ForEachEntry([&](const ResourceCacheEntry& entry) {
            if (entry.mResourcePath.find(rule.ResKey) == std::string::npos) return;
            if (std::find(rule.ResPathList.begin(), rule.ResPathList.end(), entry.mResourcePath) != rule.ResPathList.end()) return;
            rule.ResPathList.push_back(entry.mResourcePath);
        });
        CheckRule(rule, r + 1 == mCacheLimitRuleList.size());
    }
}

void ResMgr::Tick(float dt) {
    // Refreshes mClock each tick, as hits record that value without reading the clock themselves.
    Now();
    mElapsedTime += dt;
    if (mElapsedTime > mCheckCacheUnloadTime) {
        mElapsedTime = 0;
        Sweep();
    }
}

// Sweeps now and restarts the interval. Marks and delays still count, so an entry marked a moment
// ago stays.
void ResMgr::CheckUnLoad() {
    mElapsedTime = 0;
    Sweep();
}

void ResMgr::Sweep() {
    const float now = Now();
    // Paths are copied out because a removal empties the entry and may compact the array that the
    // loop is walking.
    std::vector<std::string> due;
    // A hole is an empty entry, never marked for unloading: one test passes over it as well.
    for (const auto& entry : mEntries) {
        if (entry.mUnloading && now - entry.mLastReferenceTime >= entry.mUnloadTimeoutTime) due.push_back(entry.mResourcePath);
    }
    for (const auto& path : due) RemoveFromResourceCacheImmediately(path);
}

// Ignores marks and delays: an entry stays only if its path contains one of the filter keys, so an
// empty filter list drops them all.
void ResMgr::ForceUnload(bool isForceUnloadAll, bool isUnloadUnusedAssets, const std::vector<std::string>& filterResKeyList) {
    if (!mLoader) return;
    mElapsedTime = 0;
    for (auto& rule : mCacheLimitRuleList) {
        if (std::find(filterResKeyList.begin(), filterResKeyList.end(), rule.ResKey) == filterResKeyList.end()) rule.ResPathList.clear();
    }
    std::vector<std::string> doomed;
    ForEachEntry([&](const ResourceCacheEntry& entry) {
        const bool kept = std::any_of(filterResKeyList.begin(), filterResKeyList.end(),
                                      [&](const std::string& key) { return entry.mResourcePath.find(key) != std::string::npos; });
        if (!kept) doomed.push_back(entry.mResourcePath);
    });
    for (const auto& path : doomed) RemoveFromResourceCacheImmediately(path);
    // The loader is told not to sweep unused assets itself; that is done below, after both cache
    // and loader have let go.
    mLoader->ForceUnload(isForceUnloadAll, false);
    if (isUnloadUnusedAssets) engine::Resources::UnloadUnusedAssets();
}

// Entries aren't released path by path here; the loader's own Clear follows instead. The rules
// themselves go, not just their lists, so they must be set again afterwards.
void ResMgr::Clear(bool unloadAssets, bool unloadAllKeepAliveAssets) {
    mCacheLimitRuleList.clear();
    mResourceCache.clear();
    mEntries.clear();
    mHoles = 0;
    mResourceAddHistory.clear();
    mResourceRemoveHistory.clear();
    if (mLoader) mLoader->Clear(unloadAssets, unloadAllKeepAliveAssets);
    // Comes last, since assets still referenced by the cache would not count as unused.
    engine::Resources::UnloadUnusedAssets();
}

void ResMgr::UnLoadAssetBundle(const std::string& prefix) {
    if (!mLoader) return;
    std::vector<std::string> doomed;
    ForEachEntry([&](const ResourceCacheEntry& entry) {
        if (entry.mResourcePath.starts_with(prefix)) doomed.push_back(entry.mResourcePath);
    });
    // RemovePlain, because the pack is unloaded as a whole in the next step and not path by path.
    for (const auto& path : doomed) RemovePlain(path);
    if (auto* loader = dynamic_cast<ABPackLoader*>(mLoader.get())) loader->UnLoadABPackVO(prefix);
}

bool ResMgr::ShaderVariantWarmUp(const std::string& shaderVariantPath) {
    // A missing asset or one of another kind gives null and so false. A loaded collection stays in
    // the cache without a mark.
    const auto collection = Ins()->Load<engine::ShaderVariantCollection>(shaderVariantPath);
    if (!collection) return false;
    collection->WarmUp();
    return true;
}

void ResMgr::ShaderVariantWarmUpAll() { engine::Resources::WarmupAllShaders(); }

}  // namespace Qolibs
