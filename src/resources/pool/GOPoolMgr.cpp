/*
 * Keeps released game objects for reuse, by name, so that a later request can skip the load
 * through ResMgr. Recover parks an object under an inactive node and the Get calls take the oldest
 * live one back; a second, simpler store holds the light-weight objects. Setup has to supply the
 * nodes first, since without them released objects are destroyed instead of parked. Tick drives
 * the cleanup: it destroys pools that have gone unused, a limited number of objects per pass, and
 * empties the light-weight store at each interval. mSceneObjectDic and mPoolOrder must hold the
 * same names at all times.
 */
#include "resources/pool/GOPoolMgr.h"

#include <algorithm>
#include <atomic>

#include "core/runtime/LoopBehaviour.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "resources/cache/ResMgr.h"

namespace Qolibs {
namespace {

// Plain substring test, not a prefix or whole-name match: the key "ui" also hits "guide". No keys
// means no match, which ClearAll and ClearAllLightWeight rely on to clear everything when given an
// empty list.
bool ContainsAny(const std::string& name, const std::vector<std::string>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](const std::string& key) { return name.find(key) != std::string::npos; });
}

}  // namespace

namespace {
// Set once the manager has been built, so Existing can answer null without creating it. Atomic,
// because it may be read while another thread is inside Instance.
std::atomic<GOPoolMgr*> gInstance{nullptr};
}  // namespace

GOPoolMgr* GOPoolMgr::Instance() {
    // The initializer of a function-local static runs once, even with several threads calling, so
    // the manager is added to the loop a single time.
    static GOPoolMgr* instance = [] {
        auto* mgr = new GOPoolMgr();  // lives to the end of the process, like the tick list's other managers
        if (LoopBehaviour* loop = LoopBehaviour::Instance()) loop->AddLoopIns(mgr);
        gInstance = mgr;
        return mgr;
    }();
    return instance;
}

GOPoolMgr* GOPoolMgr::Existing() { return gInstance; }

GOPoolMgr::GOPoolMgr() : mTimeWatcherStart(engine::MonotonicClock::Now()) {}

double GOPoolMgr::Now() const { return engine::MonotonicClock::Now() - mTimeWatcherStart; }

// Objects are parked under the two child nodes, which are switched off here; Recover doesn't
// deactivate an object itself and relies on its parent for that.
void GOPoolMgr::Setup(engine::Transform* poolTrans) {
    mPoolCache = poolTrans;
    if (!poolTrans) return;
    poolTrans->gameObject()->SetActive(true);
    mBaseCache = poolTrans->Find("[BASE_CACHE]");
    mLightWeightCache = poolTrans->Find("[OTHER_CACHE]");
    if (mBaseCache) mBaseCache->gameObject()->SetActive(false);
    if (mLightWeightCache) mLightWeightCache->gameObject()->SetActive(false);
}

// Only the node references are dropped. The entries stay, and from here on released objects are
// destroyed.
void GOPoolMgr::StopPool() {
    mPoolCache = nullptr;
    mBaseCache = nullptr;
    mLightWeightCache = nullptr;
}

// Finds the pool or creates it with the default cap. The name goes into the map and the order list
// together; ExpiryPass, PoolInfos and RemovePools look names up with at(), which throws if the two
// drift apart.
GOPoolEntry& GOPoolMgr::Entry(const std::string& name) {
    auto found = mSceneObjectDic.find(name);
    if (found == mSceneObjectDic.end()) {
        found = mSceneObjectDic.emplace(name, GOPoolEntry{{}, Now(), DefaultMaxObjectPerType}).first;
        mPoolOrder.push_back(name);
    }
    return found->second;
}

// Counts handles, including those whose object has been destroyed elsewhere but not yet dropped
// from the list.
int GOPoolMgr::GetCountByName(const std::string& name) const {
    const auto found = mSceneObjectDic.find(name);
    return found == mSceneObjectDic.end() ? 0 : static_cast<int>(found->second.mObjects.size());
}

// Takes from the front, so the object parked longest goes out first. Handles to dead objects are
// thrown away on the way: with [dead, A, B] it returns A and leaves [B].
engine::GameObject* GOPoolMgr::TakeFirstLive(std::vector<engine::Weak<engine::GameObject>>& objects) {
    while (!objects.empty()) {
        engine::GameObject* object = objects.front().get();
        objects.erase(objects.begin());
        if (object && !object->IsDestroyed()) return object;
    }
    return nullptr;
}

engine::GameObject* GOPoolMgr::TakeParked(const std::string& name) {
    const auto found = mSceneObjectDic.find(name);
    return found == mSceneObjectDic.end() ? nullptr : TakeFirstLive(found->second.mObjects);
}

// A parked object comes back still under the inactive cache node, so the caller has to give it a
// parent.
engine::GameObject* GOPoolMgr::Get(const std::string& name) {
    if (engine::GameObject* parked = TakeParked(name)) return parked;
    return ResMgr::Ins()->LoadGO(name);
}

engine::GameObject* GOPoolMgr::Get01(const std::string& name, engine::Transform* parent, const engine::Vector3& pos) {
    engine::GameObject* parked = TakeParked(name);
    if (!parked) return ResMgr::Ins()->LoadGO01(name, parent, pos);
    // The parent is set first because the position that follows is relative to it. Rotation and
    // scale are not set on a reused object.
    parked->transform().SetParent(parent, true);
    parked->transform().SetLocalPosition(pos);
    return parked;
}

engine::GameObject* GOPoolMgr::Get02(const std::string& name, engine::Transform* parent, const engine::Vector3& pos,
                                     const engine::Vector3& euler) {
    engine::GameObject* parked = TakeParked(name);
    if (!parked) return ResMgr::Ins()->LoadGO02(name, parent, pos, euler);
    parked->transform().SetParent(parent, true);
    parked->transform().SetPosition(pos);
    parked->transform().SetEulerAngles(euler);
    return parked;
}

// On a pool hit the callback runs before this returns, and the result is 0, as it is for an empty
// callback. Otherwise the result is the load's number, which CancelAsyc takes.
std::uint32_t GOPoolMgr::GetAsyc(const std::string& name, GetCallback call, LoadArg arg) {
    if (!call) return 0;
    if (engine::GameObject* parked = TakeParked(name)) {
        // Detaches the object from the inactive cache node before the callback sees it.
        parked->transform().SetParent(nullptr);
        call(parked, arg);
        return 0;
    }
    return ResMgr::Ins()->LoadGOAysn(name, [call, arg](engine::GameObject* instance) { call(instance, arg); });
}

void GOPoolMgr::CancelAsyc(std::uint32_t sn) { ResMgr::Ins()->CancelLoadAsync(sn); }

// Takes an object back. Once accepted it belongs to the pool and may be destroyed at any cleanup,
// so the caller must not go on using it.
void GOPoolMgr::Recover(engine::GameObject* obj, const std::string& name) {
    if (name.empty()) {
        engine::Debug::LogWarning("recover gameObject have to add name");
        return;
    }
    if (!obj) {
        engine::Debug::LogWarning("[" + name + "] obj must not be null");
        return;
    }
    if (!mBaseCache) {
        engine::Object::Destroy(obj);
        return;
    }
    GOPoolEntry& entry = Entry(name);
    // Parking the same object twice would let two callers receive it. The search is linear in the
    // pool's size and runs only when mIsCheckRepeat is on.
    if (mIsCheckRepeat && std::any_of(entry.mObjects.begin(), entry.mObjects.end(),
                                      [&](const engine::Weak<engine::GameObject>& parked) { return parked.get() == obj; })) {
        engine::Debug::LogError(name + " obj is already in go pool");
        return;
    }
    // With a cap of 2 and two parked, the third object is destroyed; a cap of 0 turns pooling off
    // for that name. A rejected object doesn't renew the time, and neither does taking one out.
    if (static_cast<int>(entry.mObjects.size()) < entry.mMaxCount) {
        obj->transform().SetParent(mBaseCache.get());
        entry.mObjects.emplace_back(obj);
        entry.mLastReferenceTime = Now();
    } else {
        engine::Object::Destroy(obj);
    }
}

void GOPoolMgr::DestroyAll(std::vector<engine::Weak<engine::GameObject>>& objects) {
    for (const auto& object : objects) {
        if (object) engine::Object::Destroy(object.get());
    }
    objects.clear();
}

// Empties the pool but keeps its entry, so a cap set through SetMaxObjectCount survives, unlike in
// RemovePools.
void GOPoolMgr::RemoveObjs(const std::string& name) {
    const auto found = mSceneObjectDic.find(name);
    if (found != mSceneObjectDic.end()) DestroyAll(found->second.mObjects);
}

// Creates the pool if needed, so the cap can be set before the first release. Lowering it doesn't
// remove objects already parked.
void GOPoolMgr::SetMaxObjectCount(const std::string& name, int maxCount) { Entry(name).mMaxCount = maxCount; }

engine::GameObject* GOPoolMgr::GetLightWeight(const std::string& name) {
    const auto found = mLightWeightObjectDic.find(name);
    return found == mLightWeightObjectDic.end() ? nullptr : TakeFirstLive(found->second);
}

// This store has no cap and no check for repeats; its size is held down by the clearing in Tick.
void GOPoolMgr::RecoverLightWeight(const std::string& name, engine::GameObject* go) {
    if (!go) return;
    if (!mLightWeightCache) {
        engine::Object::Destroy(go);
        return;
    }
    mLightWeightObjectDic[name].emplace_back(go);
    go->transform().SetParent(mLightWeightCache.get());
}

int GOPoolMgr::GetPoolObjectCount() const { return mBaseCache ? mBaseCache->childCount() : 0; }

int GOPoolMgr::GetLightWeightObjectCount() const { return mLightWeightCache ? mLightWeightCache->childCount() : 0; }

void GOPoolMgr::PoolInfos() const {
    for (const auto& name : mPoolOrder) {
        engine::Debug::Log(name + " is " + std::to_string(mSceneObjectDic.at(name).mObjects.size()) + " in pool");
    }
    for (const auto& [name, objects] : mLightWeightObjectDic) engine::Debug::Log(name + " is " + std::to_string(objects.size()) + " in pool");
}

// When the interval's pass runs out of budget it sets mRemind2Check, and the work goes on in the
// check below and in later ticks without waiting for the next interval.
void GOPoolMgr::Tick(float dt) {
    mElapsedTime += dt;
    if (mElapsedTime > CheckPoolInterval) {
        mElapsedTime = 0;
        ExpiryPass();
        ClearAllLightWeight({});
    }
    if (mRemind2Check) ExpiryPass();
}

void GOPoolMgr::ExpiryPass() {
    mRemind2Check = false;
    const double now = Now();
    // The budget is shared by all pools in one pass, which spreads a large cleanup over several
    // ticks. Dead handles use it up as well.
    int budget = DestroyBudget;
    for (const auto& name : mPoolOrder) {
        GOPoolEntry& entry = mSceneObjectDic.at(name);
        // A pool whose age equals ReoverInterval exactly is still kept.
        if (entry.mObjects.empty() || now - entry.mLastReferenceTime <= ReoverInterval) continue;
        while (!entry.mObjects.empty()) {
            if (engine::GameObject* object = entry.mObjects.back().get()) engine::Object::Destroy(object);
            entry.mObjects.pop_back();
            if (--budget == 0) {
                mRemind2Check = true;
                return;
            }
        }
    }
}

void GOPoolMgr::RemovePools(const std::function<bool(const std::string&)>& doomed) {
    if (IsPrintLog) engine::Debug::Log("开始对象池清理");
    // Names are gathered first, since erasing from mPoolOrder while walking it would invalidate
    // the loop's iterators.
    std::vector<std::string> names;
    for (const auto& name : mPoolOrder) {
        if (doomed(name)) names.push_back(name);
    }
    for (const auto& name : names) {
        DestroyAll(mSceneObjectDic.at(name).mObjects);
        // Erasing the entry also forgets its cap; the next use of the name starts again from the
        // default.
        mSceneObjectDic.erase(name);
        std::erase(mPoolOrder, name);
        if (IsPrintLog) engine::Debug::Log("开始清理" + name);
    }
}

// The list names what to keep, the reverse of ClearSameRes, where it names what to remove.
void GOPoolMgr::ClearAll(const std::vector<std::string>& filterResKeyList) {
    RemovePools([&](const std::string& name) { return !ContainsAny(name, filterResKeyList); });
    ClearAllLightWeight(filterResKeyList);
}

void GOPoolMgr::ClearAllLightWeight(const std::vector<std::string>& filterResKeyList) {
    for (auto it = mLightWeightObjectDic.begin(); it != mLightWeightObjectDic.end();) {
        if (ContainsAny(it->first, filterResKeyList)) {
            ++it;
            continue;
        }
        DestroyAll(it->second);
        // erase returns the next valid iterator, so the loop header doesn't advance it.
        it = mLightWeightObjectDic.erase(it);
    }
}

void GOPoolMgr::ClearSameRes(const std::vector<std::string>& resKeyList) {
    RemovePools([&](const std::string& name) { return ContainsAny(name, resKeyList); });
}

}  // namespace Qolibs
