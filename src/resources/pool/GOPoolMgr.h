#pragma once
// Keeps instantiated scene objects for reuse, keyed by name (as a rule the template's asset
// path): named pools with a size limit and idle expiry, parked under "[BASE_CACHE]", and
// light-weight pools without limit, parked under "[OTHER_CACHE]" and emptied at every periodic
// check. An empty named pool loads a fresh instance through ResMgr. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/runtime/ILoopIns.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Weak.h"
#include "resources/cache/IResourceLoader.h"

namespace engine {
class GameObject;
class Transform;
}

namespace Qolibs {

struct GOPoolEntry {
    std::vector<engine::Weak<engine::GameObject>> mObjects;
    double mLastReferenceTime = 0;
    int mMaxCount = 16;
};

class GOPoolMgr final : public ILoopIns {
public:
    static constexpr float CheckPoolInterval = 60;
    static constexpr float ReoverInterval = 40;
    static constexpr int DefaultMaxObjectPerType = 16;
    static constexpr int DestroyBudget = 10;

    using GetCallback = std::function<void(engine::GameObject* obj, const LoadArg& arg)>;

    // Creating it starts its stopwatch and puts it on the tick list.
    static GOPoolMgr* Instance();
    // The instance when one was made, without making one (for the teardown at quit).
    static GOPoolMgr* Existing();
    GOPoolMgr();

    bool IsPrintLog = false;

    void Setup(engine::Transform* poolTrans);
    void StopPool();
    int GetCountByName(const std::string& name) const;
    engine::GameObject* Get(const std::string& name);
    engine::GameObject* Get01(const std::string& name, engine::Transform* parent, const engine::Vector3& pos);
    engine::GameObject* Get02(const std::string& name, engine::Transform* parent, const engine::Vector3& pos, const engine::Vector3& euler);
    std::uint32_t GetAsyc(const std::string& name, GetCallback call, LoadArg arg = {});
    void CancelAsyc(std::uint32_t sn);
    void Recover(engine::GameObject* obj, const std::string& name);
    void RemoveObjs(const std::string& name);
    void SetMaxObjectCount(const std::string& name, int maxCount);
    void SetCheckRepeat(bool beRepeat) { mIsCheckRepeat = beRepeat; }
    engine::GameObject* GetLightWeight(const std::string& name);
    engine::GameObject* GetOther(const std::string& name) { return GetLightWeight(name); }
    void RecoverLightWeight(const std::string& name, engine::GameObject* go);
    void RecoverOther(const std::string& name, engine::GameObject* go) { RecoverLightWeight(name, go); }
    void ClearAllOther() { ClearAllLightWeight({}); }
    int GetPoolObjectCount() const;
    int GetLightWeightObjectCount() const;
    void PoolInfos() const;
    void Tick(float dt) override;
    void ClearAll(const std::vector<std::string>& filterResKeyList);
    void ClearAllLightWeight(const std::vector<std::string>& filterResKeyList);
    void ClearSameRes(const std::vector<std::string>& resKeyList);

private:
    // The first parked object that still exists, taken out of its pool.
    engine::GameObject* TakeParked(const std::string& name);
    static engine::GameObject* TakeFirstLive(std::vector<engine::Weak<engine::GameObject>>& objects);
    GOPoolEntry& Entry(const std::string& name);
    // Destroys and removes the named pools the predicate picks, logging when asked to.
    void RemovePools(const std::function<bool(const std::string&)>& doomed);
    void ExpiryPass();
    double Now() const;
    static void DestroyAll(std::vector<engine::Weak<engine::GameObject>>& objects);

    double mTimeWatcherStart;
    std::map<std::string, GOPoolEntry> mSceneObjectDic;
    std::vector<std::string> mPoolOrder;  // named pools in the order they were created
    engine::Weak<engine::Transform> mPoolCache;
    engine::Weak<engine::Transform> mBaseCache;
    std::map<std::string, std::vector<engine::Weak<engine::GameObject>>> mLightWeightObjectDic;
    engine::Weak<engine::Transform> mLightWeightCache;
    bool mIsCheckRepeat = false;
    float mElapsedTime = 0;
    bool mRemind2Check = false;
};

}  // namespace Qolibs
