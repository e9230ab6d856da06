#pragma once
// The animation control of a character, beside its animator. The controller is authored once
// with placeholder clips; the real clips of each state are separate assets, loaded on demand
// through ResLoader the first time a state is played or preloaded and installed into an override
// controller under the placeholders' names. On top of that: playing by name or hash with optional
// cross-fade, triggers, play requests parked until the start, state start and end callbacks,
// frame callbacks, clip length and frame queries, speed control, following a parent controller,
// and the environment layers of the scene camera.
//
// Load answers may arrive inside the load call or on a later tick; every answer after the
// component's clean-up installs nothing. Owned by its scene object; main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/data/Dictionary.h"
#include "core/data/DictionaryKIntVInt.h"
#include "core/data/DictionaryKStringVInt.h"
#include "core/data/DictionaryKStringVString.h"
#include "core/data/SerializableDictionary.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/assets/Asset.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "scene/AnimatBindData.h"

class IALoader;

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class AnimatCtrl : public engine::MonoBehaviour, public engine::AnimationEventReceiver {
public:
    using BoolCall = std::function<void(bool)>;
    using IntCall = std::function<void(int)>;
    using FloatCall = std::function<void(float)>;
    using TextCall = std::function<void(const std::string&)>;
    using DoneCall = std::function<void()>;

    struct AnimCallKey {
        int frameKey = -1;  // -1: the event text carries no frame
        std::string clipName;
        bool operator==(const AnimCallKey&) const = default;
        auto operator<=>(const AnimCallKey&) const = default;
    };
    class DictionaryKIntVHashClip : public SerializableDictionary<std::int32_t, DictionaryKStringVString> {};

    // The loader of all clip assets; the do-nothing loader until the launch sets the resource cache.
    static IALoader* ResLoader;

    // The controller and the bind data, by asset path.
    static const engine::FieldTable<AnimatCtrl>& Fields();

    // Binding tables.
    void SetupWithData();
    void SetupWithData(std::shared_ptr<AnimatBindData> data) { m_bindData = std::move(data); }
    void SetDynamicClipRootPath(const std::string& path);
    void SetDynamicClipName01(const std::string& stateName);
    void SetDynamicClipName(const std::string& stateName, int stateHash, const std::string& aniName,
                            const std::string& replaceClipName);
    void SetTriggerHashToState(int hash, int stateHash);
    void ClearClipNameCfg();
    bool HaveDynamicClipCfg() const { return mStateHashToClipDict.m_srcDict.Count() > 0; }
    bool HaveClipWithHash(int hash) const;
    bool HaveClipWithTriggerHash(int hash) const;

    // Loading and preloading.
    std::uint32_t LoadClipWithHash(int hash, BoolCall call = nullptr);
    void LoadClipWithAniName(const std::string& aniName, BoolCall call = nullptr);
    void LoadClipWithTriggerHash(int triggerHash, BoolCall action = nullptr);
    std::uint32_t LoadClipOtherBind(int hash, const std::string& animatName, BoolCall call = nullptr);
    void SetPreLoad(const std::string& stateName) { LoadClipWithAniName(stateName); }
    void PreLoadAllBindClip();
    std::uint32_t LoadAsynAniHash(int hash, DoneCall call = nullptr);
    void LoadAsynAniName(const std::string& stateName, DoneCall call = nullptr);
    void LoadAsynAniHashArray(const std::vector<int>& hashList, DoneCall call = nullptr);
    void LoadAsynAniNameArray(const std::vector<std::string>& stateNames, DoneCall call = nullptr);

    // Playing.
    void Play(const std::string& playName) { PlayHash(engine::Animator::StringToHash(playName)); }
    void PlayHash(int hash, BoolCall call = nullptr, int layerIndex = 0);
    void PlayFade(const std::string& playName, float fadeLength = 0.1f, int layerIndex = 0) {
        PlayFadeHash(engine::Animator::StringToHash(playName), fadeLength, nullptr, layerIndex);
    }
    void PlayFadeHash(int hash, float fadeLength = 0.1f, BoolCall call = nullptr, int layerIndex = 0);
    void PlayTriggerCond(int triggerID, BoolCall action = nullptr);
    void Play_Layer2(const std::string& clipName, int layerIndex = 0);

    // State and frame events.
    void SetStateEvent(IntCall startCall, IntCall endCall);
    void AddNeedCallHash(int hash);
    void _StateStart(int shortNameHash);
    void _StateEnd(int shortNameHash);
    void AddFrameCallEvent(const std::string& clipName, TextCall action, int frame = -1);
    void SetFrameEventCall(const std::string& key, int frame, TextCall action);
    void CallFrameEvent(const std::string& strParme);
    bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;

    // Queries.
    int GetTotalFrameCount(const std::string& clipName) const;
    void GetAniLenght(const std::string& clipName, FloatCall call = nullptr);
    void GetAniCurFrame(const std::string& clipName, FloatCall call);

    // Speed, parameters and the animator.
    float GetSpeed() const { return mPlaySpeed; }
    void SetSpeed(float speed);
    void Pause();
    void Stop() { Pause(); }
    void Resume();
    bool IsPlaying() const;
    bool IsPlayingShortNameHash(int hash) const;
    float GetCurDeltaTime() const;
    void SetIntCondtion(int id, int value);
    void SetBoolCondtion(int id, bool value);
    void SetTriggerCondtion(int id);
    void ResetTriggers(int triggerID = 0);
    engine::Animator* GetAnimation() const { return mAnimator.get(); }

    void LoadAnimatCtrlSameClip(AnimatCtrl* ctrl, float offset = 0);
    void SetEnvironmentState(int value);
    // Releases every loaded clip, stops the animator, destroys the override controller and
    // cancels pending loads; also runs when the component is destroyed.
    void CleanUp();

    engine::Weak<engine::Animator> mAnimator;
    IntCall mStateStartCall;
    IntCall mStateEndCall;
    int mCurStateHash = -1;
    float mPlaySpeed = 1;
    std::shared_ptr<engine::AnimatorOverrideController> mAnimateOverController;
    std::map<AnimCallKey, TextCall> mAnimateFrameActionMap;
    std::string mRootPath;
    engine::Weak<AnimatCtrl> mParentAniCtrl;
    std::map<std::string, float> mAnimateStateLenghtMap;
    std::set<int> mNeedCallHashSet;
    std::shared_ptr<engine::RuntimeAnimatorController> m_animatorController;
    std::shared_ptr<AnimatBindData> m_bindData;
    DictionaryKStringVInt mStateNameHastDict;
    DictionaryKIntVHashClip mStateHashToClipDict;
    DictionaryKIntVInt mTriggerHashToStateDict;
    Dictionary<std::string, std::string> mLoadedClipNameSet;
    std::vector<std::uint32_t> mAysnLoadSnList;
    int mPlayHash = 0;
    int mTriggerID = 0;
    bool mIsLoad = false;
    bool mIsStarted = false;
    bool mIsDestroy = false;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    using Entries = std::vector<std::pair<std::string, std::string>>;  // placeholder -> path

    // The state's clip table as a copy (answers may change the tables), or nullopt when unbound.
    std::optional<Entries> ClipEntries(int hash) const;
    // The state's table for a load that needs the base controller (given to the override when it
    // has none yet); nullopt, reported false, without a base controller or a table.
    std::optional<Entries> EntriesToLoad(int hash, const BoolCall& call);
    // The override controller, made again (with the base) and attached when it was destroyed.
    void EnsureOverride();
    void AttachOverride();
    // Starts one asynchronous clip load; its answer installs under `placeholder`, then runs `then`.
    void StartLoad(int hash, const std::string& placeholder, const std::string& path, DoneCall then);
    void Install(int hash, const std::string& placeholder, const std::string& path, const engine::AssetPtr& asset,
                 bool withEvents);
    void AddStateEvents(engine::AnimationClip& clip, int hash) const;
    void AddFrameEvent(engine::AnimationClip& clip, int frame, const std::string& name) const;
    // The clips of the state installed in the override controller.
    std::vector<engine::AnimationClipPtr> LoadedClips(int hash) const;
    void PlayLoaded(int hash, int layerIndex);
    void FadeLoaded(int hash, float fadeLength, int layerIndex);
    void TriggerLoaded(int triggerID);
    void Park(int hash, int triggerID);
    void FollowParentAtStart();
    std::vector<engine::AnimationClipPtr> ControllerClips() const;
};

}  // namespace Qolibs
