#pragma once
// The one entry through which the system and the scripts load assets by path. It caches every
// loaded asset under its path and releases it lazily: a release mark, then a sweep every 30 s of
// tick time drops marked entries whose delay (by the path's ending) has run out, and each drop
// releases the asset's bundle in the loader. Optional rules cap how many cached paths holding a
// key may stay. It also instantiates templates and tags each instance with a GoRefHandle, and
// from its first use on it is the resolver of the asset paths that templates name in fields.
//
// One cache entry holds exactly one loader retain: a miss whose asset is missing gives its
// retain back, removing a path without an entry releases nothing, and an entry whose asset died
// releases its retain when it is found dead. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/runtime/ILoopIns.h"
#include "engine/assets/Asset.h"
#include "engine/math/Vector3.h"
#include "resources/cache/IALoader.h"
#include "resources/cache/IResourceLoader.h"

namespace engine {
class GameObject;
class Transform;
}

namespace Qolibs {

class ABPackLoader;

class ResMgr final : public ILoopIns, public ::IALoader {
public:
    struct ResourceCacheEntry {
        engine::AssetPtr mResource;
        std::string mResourcePath;
        float mLastReferenceTime = 0;
        bool mUnloading = false;
        float mUnloadTimeoutTime = 0;
    };
    struct ResourceCacheRule {
        std::string ResKey;
        int LimitCount = 0;
        int SafeCount = 0;
        std::vector<std::string> ResPathList;
    };
    using ObjectCallback = std::function<void(const LoadArg& cusCBObj)>;
    using ProgressObjectCallback = std::function<void(const LoadArg& cusCBObj, int done, int total)>;
    using ListCallback = std::function<void(const std::vector<engine::AssetPtr>& results)>;

    static constexpr int ResourceHistoryKeepCount = 10;
    static constexpr float mCheckCacheUnloadTime = 30.0f;

    static ResMgr* Ins();
    ResMgr() = default;

    void SetLoader(std::shared_ptr<IResourceLoader> loader) { mLoader = std::move(loader); }
    bool HaveLoader() const { return mLoader != nullptr; }
    const std::shared_ptr<IResourceLoader>& Loader() const { return mLoader; }
    void ReSetupLoader();
    void LoadStartupRes();

    // Inline, with the cache's lookup: a hit is most loads, and it then costs the caller no call.
    engine::AssetPtr Load(const std::string& fname) override {
        if (!mLoader) return nullptr;
        if (auto cached = TryGetResourceFromCache(fname)) return cached;
        return LoadUncached(fname);
    }
    engine::AssetPtr LoadWithPath(const std::string& fpath) override { return Load(fpath); }
    engine::AssetPtr Load(const std::string& fname, engine::AssetKind kind) override { return LoadOfKind(fname, kind); }
    template <class T>
    std::shared_ptr<T> Load(const std::string& fname) {
        return std::dynamic_pointer_cast<T>(LoadOfKind(fname, T::Kind));
    }
    std::shared_ptr<engine::Sprite> LoadSprite(const std::string& fname) { return Load<engine::Sprite>(fname); }
    std::shared_ptr<engine::Texture2D> LoadTexture(const std::string& fname) { return Load<engine::Texture2D>(fname); }
    void UnLoad(const std::string& fname) override;
    void UnLoads(const std::vector<std::string>& fnames);
    std::uint32_t LoadAysn(const std::string& fname, LoadCallback call) override { return LoadAysn(fname, std::move(call), LoadArg()); }
    std::uint32_t LoadAysn(const std::string& fname, LoadCallback call, LoadArg args) override;
    // Empty for an empty list; the callback is not called then.
    std::vector<std::uint32_t> LoadAysnList(const std::vector<std::string>& fnames, ListCallback call);
    std::uint32_t JustLoadAsync(const std::string& fname, LoadCallback call, LoadArg arg, bool beRetain);
    void CancelLoadAsync(std::uint32_t sn) override;

    engine::GameObject* LoadGO(const std::string& path) override;
    engine::GameObject* LoadGO01(const std::string& path, engine::Transform* parent, const engine::Vector3& pos);
    engine::GameObject* LoadGO02(const std::string& path, engine::Transform* parent, const engine::Vector3& pos, const engine::Vector3& euler);
    std::uint32_t LoadGOAysn(const std::string& path, std::function<void(engine::GameObject*)> call);

    void PreLoad(const std::string& cusPath, ObjectCallback cusCB, LoadArg cusCBObj);
    void PreLoadSprite(const std::string& cusPath);
    void PreLoadList(const std::vector<std::string>& paths, ObjectCallback cusCB, LoadArg cusCBObj);
    std::uint32_t PreLoadAsyn(const std::string& cusPath, ObjectCallback cusCB, LoadArg cusCBObj);
    std::vector<std::uint32_t> PreLoadListAsyn(const std::vector<std::string>& paths, ObjectCallback cusCB, LoadArg cusCBObj);
    std::vector<std::uint32_t> PreLoadListAsyn01(const std::vector<std::string>& paths, ProgressObjectCallback cusCB, LoadArg cusCBObj);

    void LoadScene(const std::string& scenename, const std::string& scenePath, LoadSceneMode mode);
    void LoadSceneAsync(const std::string& scenename, const std::string& scenePath, ProgressCallback call, LoadSceneMode mode);
    void UnLoadSceneAsync(const std::string& scenename, const std::string& scenePath, ProgressCallback call);

    void SetRule(const std::string& resKey, int limitCount, int safeCount, bool isCheckAll);
    void ClearRule() { mCacheLimitRuleList.clear(); }
    const std::vector<ResourceCacheRule>& Rules() const { return mCacheLimitRuleList; }

    void Tick(float dt) override;
    void CheckUnLoad();
    void ForceUnload(bool isForceUnloadAll, bool isUnloadUnusedAssets, const std::vector<std::string>& filterResKeyList);
    void Clear(bool unloadAssets, bool unloadAllKeepAliveAssets);
    int GetResourceCacheCount() const { return static_cast<int>(mResourceCache.size()); }
    std::string GetResourceAddHistory(int count) const { return History(mResourceAddHistory, count); }
    std::string GetResourceRemoveHistory(int count) const { return History(mResourceRemoveHistory, count); }
    void UnLoadAssetBundle(const std::string& unLoadAssetBundle);
    bool ShaderVariantWarmUp(const std::string& shaderVariantPath);
    void ShaderVariantWarmUpAll();

    // The cache entry of a path, or nullptr (for tests and diagnostics).
    const ResourceCacheEntry* FindEntry(const std::string& path) const;
    float GetUnloadTimeoutByPath(const std::string& path) const;

private:

    // Runs a step of the bundle loader when that is the loader; its failure is logged as a warning.
    void OnBundleLoader(void (ABPackLoader::*step)());

    engine::AssetPtr LoadOfKind(const std::string& fname, engine::AssetKind kind);
    // The path's live asset, its entry's mark cleared and its use time recorded; nullptr when the
    // path has no entry, or after removing an entry whose asset died.
    engine::AssetPtr TryGetResourceFromCache(const std::string& name) {
        const auto found = mResourceCache.find(name);
        if (found == mResourceCache.end()) return nullptr;
        ResourceCacheEntry& entry = mEntries[found->second];
        if (!engine::IsAlive(entry.mResource)) [[unlikely]] {
            ForgetDead(name);
            return nullptr;
        }
        entry.mLastReferenceTime = mClock;
        entry.mUnloading = false;
        return entry.mResource;
    }
    void ForgetDead(const std::string& name);
    // Load's way when the path has no live entry.
    engine::AssetPtr LoadUncached(const std::string& fname);
    void AddToResourceCache(const std::string& path, const engine::AssetPtr& obj);
    void RemoveFromResourceCacheImmediately(const std::string& fpath);
    void RemovePlain(const std::string& path);
    void CompactEntries();
    template <class Visit>
    void ForEachEntry(Visit visit) const {
        for (const auto& entry : mEntries) {
            if (entry.mResource) visit(entry);
        }
    }
    void Sweep();
    void CheckRule(ResourceCacheRule& rule, bool unloadUnused);
    // Tags a new instance, or logs and marks the path when the asset is no template.
    engine::GameObject* Tag(const std::string& path, engine::GameObject* instance);
    engine::GameObject* Instantiate(const std::string& path, const engine::AssetPtr& asset, engine::Transform* parent,
                                    const engine::Vector3* pos, const engine::Vector3* euler);
    static void PushHistory(std::deque<std::string>& history, const std::string& path);
    static std::string History(const std::deque<std::string>& history, int count);
    // Reads the game clock into mClock.
    float Now();

    std::shared_ptr<IResourceLoader> mLoader;
    // Entries in the order they were added, walked by the sweeps as one flat array; a removed
    // entry leaves a hole (no asset) until holes make up half of the array.
    std::vector<ResourceCacheEntry> mEntries;
    std::size_t mHoles = 0;
    std::unordered_map<std::string, std::size_t> mResourceCache;
    std::vector<ResourceCacheRule> mCacheLimitRuleList;
    std::deque<std::string> mResourceAddHistory;
    std::deque<std::string> mResourceRemoveHistory;
    // The game clock at the cache's latest own step (a tick, an add, a mark, a sweep), which a
    // hit records as its use time without reading a clock: a hit only clears the mark, and the
    // sweep measures a marked entry's delay from its mark, so a use time a frame old changes no
    // outcome.
    float mClock = 0;
    float mElapsedTime = 0;
    int mPrefabCheckTime = 90;
    int mImgCheckTime = 30;
    int mAnimCheckTime = 60;
    int mTxtCheckTime = 1;
    int mDefaultCheckTime = 30;
};

}  // namespace Qolibs
