/*
 * Plays animator states whose real clips are loaded on demand into an override controller. The
 * binding tables lead from a state name or trigger to a state hash, and from there to pairs of
 * placeholder and path. A play goes through LoadClipWithHash, which starts the missing loads, and
 * touches the animator only in the callback. Plays that are ready before Start are parked and
 * replayed by it. Installed clips can be given events that come back through
 * ReceiveAnimationEvent. Load callbacks hold weak references, and CleanUp unloads the clips and
 * cancels what is pending.
 */
#include "scene/AnimatCtrl.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/physics/LayerMask.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "resources/cache/OnlyPCLoader.h"
#include "scene/CameraMgr.h"
#include "scene/TemplateAssetField.h"

namespace Qolibs {
namespace {

constexpr const char* kStateStart = "_StateStart";
constexpr const char* kStateEnd = "_StateEnd";
constexpr const char* kFrameEvent = "CallFrameEvent";
// Seconds by which the two state events lie inside the clip's ends: a clip of 2 seconds gets them
// at 0.01 and 1.99.
constexpr float kStateEventInset = 0.01f;
constexpr const char* kEnvironmentLayers[] = {"Building", "RealLight", "Skybox", "RealLight_Floor"};

void Report(const AnimatCtrl::BoolCall& call, bool loaded) {
    if (call) call(loaded);
}

}  // namespace

// One loader for all controllers, set during static initialisation.
IALoader* AnimatCtrl::ResLoader = OnlyPCLoader::Ins();

void AnimatCtrl::Awake() {
    mAnimator = gameObject()->GetComponent<engine::Animator>();
    if (mAnimator) mAnimator->SetCullingMode(engine::AnimatorCullingMode::AlwaysAnimate);
    // An override may exist already if a load ran EnsureOverride first; it is kept with the clips
    // set in it.
    if (!mAnimateOverController) {
        mAnimateOverController = std::make_shared<engine::AnimatorOverrideController>();
        if (m_animatorController) mAnimateOverController->SetRuntimeAnimatorController(m_animatorController);
    }
    SetupWithData();
    if (mAnimator && !mAnimator->isInitialized()) mAnimator->Rebind();
}

void AnimatCtrl::Start() {
    AttachOverride();
    // Must be set before the parked plays run: a callback that answers at once would otherwise
    // park the play again, and the reset after it would lose it.
    mIsLoad = true;
    if (mPlayHash != 0) {
        // Only the hash was parked, so the play is repeated on layer 0 and without a callback; the
        // caller was already told false.
        PlayHash(mPlayHash, nullptr, 0);
        mPlayHash = 0;
    }
    if (mTriggerID != 0) {
        PlayTriggerCond(mTriggerID, nullptr);
        mTriggerID = 0;
    }
    mIsStarted = true;
    FollowParentAtStart();
}

void AnimatCtrl::OnDestroy() { CleanUp(); }

void AnimatCtrl::AttachOverride() {
    if (!mAnimator) return;
    // Goes through null first, so the animator sees a change even when this same override is
    // already attached.
    mAnimator->SetRuntimeAnimatorController(nullptr);
    mAnimator->SetRuntimeAnimatorController(mAnimateOverController);
}

void AnimatCtrl::EnsureOverride() {
    if (engine::IsAlive(mAnimateOverController)) return;
    // A fresh override without its base would leave the animator with no states at all.
    mAnimateOverController = std::make_shared<engine::AnimatorOverrideController>();
    if (m_animatorController) mAnimateOverController->SetRuntimeAnimatorController(m_animatorController);
    AttachOverride();
}

// ---- binding tables

void AnimatCtrl::SetupWithData() {
    // Without bind data the tables filled by direct calls stay as they are; with it they are
    // replaced.
    if (!m_bindData) return;
    ClearClipNameCfg();
    for (const auto& vo : m_bindData->aniBindVOLst) SetDynamicClipName(vo.stateName, vo.hashName, vo.clipName, vo.clipPath);
    for (const auto& vo : m_bindData->aniTriggerVOLst) SetTriggerHashToState(vo.triggerHash, vo.stateHash);
}

void AnimatCtrl::SetDynamicClipRootPath(const std::string& path) {
    mRootPath = path;
    engine::Debug::Log("SetDynamicClipRootPath " + path);
}

// With the root path "char/a", the state "Run" gets the placeholder "Run" and the path
// "char/a/anims/Run.anim". The root is read here, so SetDynamicClipRootPath must be called before.
void AnimatCtrl::SetDynamicClipName01(const std::string& stateName) {
    SetDynamicClipName(stateName, engine::Animator::StringToHash(stateName), stateName,
                       mRootPath + "/anims/" + stateName + ".anim");
}

void AnimatCtrl::SetDynamicClipName(const std::string& stateName, int stateHash, const std::string& aniName,
                                    const std::string& replaceClipName) {
    // The first entry wins for a repeated state name, and below for a repeated placeholder of the
    // same state. One state can hold several placeholders, each with its own path.
    mStateNameHastDict.m_srcDict.TryAdd(stateName, stateHash);
    mStateHashToClipDict.m_srcDict[stateHash].m_srcDict.TryAdd(aniName, replaceClipName);
}

void AnimatCtrl::SetTriggerHashToState(int hash, int stateHash) { mTriggerHashToStateDict.m_srcDict.TryAdd(hash, stateHash); }

void AnimatCtrl::ClearClipNameCfg() {
    mStateNameHastDict.m_srcDict.Clear();
    mStateHashToClipDict.m_srcDict.Clear();
    mTriggerHashToStateDict.m_srcDict.Clear();
    // The loaded set goes too, so a path installed earlier is requested again at the next play.
    mLoadedClipNameSet.Clear();
}

// Returns a copy, so a load callback that changes the tables cannot upset the caller's loop. No
// value means that the state has no binding.
std::optional<AnimatCtrl::Entries> AnimatCtrl::ClipEntries(int hash) const {
    const DictionaryKStringVString* clips = mStateHashToClipDict.m_srcDict.Find(hash);
    if (!clips) return std::nullopt;
    return Entries(clips->m_srcDict.begin(), clips->m_srcDict.end());
}

// True as soon as the override yields a clip for one placeholder of the state; its other clips may
// still be missing.
bool AnimatCtrl::HaveClipWithHash(int hash) const {
    if (!m_animatorController || !mAnimateOverController) return false;
    const auto entries = ClipEntries(hash);
    if (!entries) return false;
    return std::any_of(entries->begin(), entries->end(),
                       [this](const auto& entry) { return mAnimateOverController->Get(entry.first) != nullptr; });
}

bool AnimatCtrl::HaveClipWithTriggerHash(int hash) const {
    const int* state = mTriggerHashToStateDict.m_srcDict.Find(hash);
    return state && HaveClipWithHash(*state);
}

// ---- loading

void AnimatCtrl::StartLoad(int hash, const std::string& placeholder, const std::string& path, DoneCall then) {
    EnsureOverride();
    // The serial is known only once LoadAysn returns; an answer inside the call removes 0.
    auto serial = std::make_shared<std::uint32_t>(0);
    // The load may outlive this object, so its answer reaches the object only through a weak
    // reference.
    const engine::Weak<AnimatCtrl> self(this);
    *serial = ResLoader->LoadAysn(path, [self, serial, hash, placeholder, path, then](engine::AssetPtr asset, const LoadArg&) {
        if (AnimatCtrl* ctrl = self.get()) {
            // After CleanUp a late answer installs nothing; Install would otherwise build a new
            // override.
            if (!ctrl->mIsDestroy) ctrl->Install(hash, placeholder, path, asset, true);
        }
        // Runs even when the object is gone, so the counters in the callers' callbacks still reach
        // their totals. It may also destroy the object, which is why the weak reference is read
        // again below.
        if (then) then();
        if (AnimatCtrl* ctrl = self.get()) {
            auto& list = ctrl->mAysnLoadSnList;
            if (const auto at = std::find(list.begin(), list.end(), *serial); at != list.end()) list.erase(at);
        }
    });
    // The new serial must be the last entry on return: LoadClipWithHash, LoadAsynAniHash and
    // LoadClipOtherBind read it with back().
    mAysnLoadSnList.push_back(*serial);
}

void AnimatCtrl::Install(int hash, const std::string& placeholder, const std::string& path, const engine::AssetPtr& asset,
                         bool withEvents) {
    // A dead asset or one of another type leaves clip null, and then nothing is set for the
    // placeholder.
    auto clip = engine::IsAlive(asset) ? std::dynamic_pointer_cast<engine::AnimationClip>(asset) : nullptr;
    if (clip) {
        EnsureOverride();
        mAnimateOverController->Set(placeholder, clip);
    }
    // A failed or foreign load counts as loaded too: the placeholder keeps playing.
    if (std::string* installed = mLoadedClipNameSet.Find(path))
        *installed = placeholder;
    else
        mLoadedClipNameSet.TryAdd(path, placeholder);
    // LoadAnimatCtrlSameClip passes false for withEvents, so the clips it installs get no state or
    // frame events here.
    if (!clip || !withEvents) return;
    if (mNeedCallHashSet.contains(hash)) AddStateEvents(*clip, hash);
    for (const auto& [key, action] : mAnimateFrameActionMap) {
        // A key of -1 has no time on the clip and adds no event. The other keys add one whatever
        // name they were stored under, and CallFrameEvent ignores a text that has no entry.
        if (key.frameKey != -1) AddFrameEvent(*clip, key.frameKey, clip->name());
    }
}

// Answers call with false itself whenever it returns nothing, so callers must not report again.
std::optional<AnimatCtrl::Entries> AnimatCtrl::EntriesToLoad(int hash, const BoolCall& call) {
    auto entries = ClipEntries(hash);
    if (!m_animatorController || !entries) {
        Report(call, false);
        return std::nullopt;
    }
    // The override may have been built before m_animatorController was assigned; it then gets its
    // base here.
    if (mAnimateOverController && !mAnimateOverController->runtimeAnimatorController()) {
        mAnimateOverController->SetRuntimeAnimatorController(m_animatorController);
    }
    return entries;
}

// Loads the state's missing clips and returns the serial of the first load started, or 0 when none
// was. call gets true at once for each clip already loaded and again when the last pending load
// ends: with one clip loaded and two answered later, it runs twice.
std::uint32_t AnimatCtrl::LoadClipWithHash(int hash, BoolCall call) {
    const auto entries = EntriesToLoad(hash, call);
    if (!entries) return 0;
    auto pending = std::make_shared<int>(0);
    std::optional<std::uint32_t> first;
    for (const auto& [placeholder, path] : *entries) {
        if (mLoadedClipNameSet.ContainsKey(path)) {
            Report(call, true);
            continue;
        }
        // Counted before StartLoad, since the answer may come inside that call.
        ++*pending;
        StartLoad(hash, placeholder, path, [pending, call] {
            if (--*pending == 0) Report(call, true);
        });
        if (!first) first = mAysnLoadSnList.back();
    }
    return first.value_or(0);
}

void AnimatCtrl::LoadClipWithAniName(const std::string& aniName, BoolCall call) {
    const int* hash = mStateNameHastDict.m_srcDict.Find(aniName);
    if (!hash) return Report(call, false);
    LoadClipWithHash(*hash, std::move(call));
}

void AnimatCtrl::LoadClipWithTriggerHash(int triggerHash, BoolCall action) {
    const int* state = mTriggerHashToStateDict.m_srcDict.Find(triggerHash);
    // A trigger without a state from SetTriggerHashToState is answered with false, so
    // PlayTriggerCond does not set it on the animator.
    if (!state) return Report(action, false);
    LoadClipWithHash(*state, std::move(action));
}

// Loads the path of the state's first binding under the placeholder animatName, even if that path
// is loaded already. Install then moves the path's entry to animatName.
std::uint32_t AnimatCtrl::LoadClipOtherBind(int hash, const std::string& animatName, BoolCall call) {
    const auto entries = EntriesToLoad(hash, call);
    if (!entries || entries->empty()) return 0;
    StartLoad(hash, animatName, entries->front().second, [call] { Report(call, true); });
    return mAysnLoadSnList.back();
}

void AnimatCtrl::PreLoadAllBindClip() {
    // Works from a copy of the hashes, so nothing that runs during a load can upset the loop over
    // the table.
    std::vector<int> hashes;
    for (const auto& [hash, clips] : mStateHashToClipDict.m_srcDict) hashes.push_back(hash);
    for (int hash : hashes) LoadAsynAniHash(hash);
}

// Unlike LoadClipWithHash, this needs no m_animatorController, and call runs once and without a
// success flag. Loaded clips count at once, failed loads count when they are answered, and an
// unbound state calls back immediately.
std::uint32_t AnimatCtrl::LoadAsynAniHash(int hash, DoneCall call) {
    const auto entries = ClipEntries(hash);
    if (!entries) {
        if (call) call();
        return 0;
    }
    struct Progress {
        std::size_t total;
        std::size_t count = 0;
    };
    auto progress = std::make_shared<Progress>(Progress{entries->size()});
    const auto step = [progress, call] {
        // With three clips of which the first is loaded, count is 1 at once and reaches 3 with the
        // second answer.
        if (++progress->count == progress->total && call) call();
    };
    std::optional<std::uint32_t> first;
    for (const auto& [placeholder, path] : *entries) {
        if (mLoadedClipNameSet.ContainsKey(path)) {
            step();
            continue;
        }
        StartLoad(hash, placeholder, path, step);
        if (!first) first = mAysnLoadSnList.back();
    }
    return first.value_or(0);
}

void AnimatCtrl::LoadAsynAniName(const std::string& stateName, DoneCall call) {
    const int* hash = mStateNameHastDict.m_srcDict.Find(stateName);
    if (!hash) {
        if (call) call();
        return;
    }
    LoadAsynAniHash(*hash, std::move(call));
}

// call runs once the last hash is through, and a repeated hash counts each time it is listed. An
// empty list starts nothing and does not run call.
void AnimatCtrl::LoadAsynAniHashArray(const std::vector<int>& hashList, DoneCall call) {
    auto done = std::make_shared<std::size_t>(0);
    const std::size_t total = hashList.size();
    for (int hash : hashList) {
        LoadAsynAniHash(hash, [done, total, call] {
            if (++*done == total && call) call();
        });
    }
}

void AnimatCtrl::LoadAsynAniNameArray(const std::vector<std::string>& stateNames, DoneCall call) {
    auto done = std::make_shared<std::size_t>(0);
    const std::size_t total = stateNames.size();
    for (const auto& name : stateNames) {
        LoadAsynAniName(name, [done, total, call] {
            if (++*done == total && call) call();
        });
    }
}

// ---- playing

void AnimatCtrl::Park(int hash, int triggerID) {
    // At most one request is remembered: parking a hash clears a parked trigger and the other way
    // round, so the latest one wins.
    mPlayHash = hash;
    mTriggerID = triggerID;
}

void AnimatCtrl::PlayLoaded(int hash, int layerIndex) {
    if (!mAnimator) return;
    const int next = mAnimator->GetNextAnimatorStateInfo(0).shortNameHash;
    // A running transition towards another state is cut short by playing its target, and the
    // wanted state is then played over it. The test looks at layer 0 whatever layerIndex is.
    if (mAnimator->IsInTransition(0) && next != hash) mAnimator->Play(next, 0, 0);
    mAnimator->Play(hash, layerIndex, 0);
}

void AnimatCtrl::PlayHash(int hash, BoolCall call, int layerIndex) {
    const engine::Weak<AnimatCtrl> self(this);
    LoadClipWithHash(hash, [self, hash, call, layerIndex](bool loaded) {
        AnimatCtrl* ctrl = self.get();
        if (!loaded || !ctrl) return Report(call, false);
        // Before Start the request is kept for later, and the caller is told false because nothing
        // has played yet.
        if (!ctrl->mIsLoad) {
            ctrl->Park(hash, 0);
            return Report(call, false);
        }
        ctrl->PlayLoaded(hash, layerIndex);
        Report(call, true);
    });
}

void AnimatCtrl::FadeLoaded(int hash, float fadeLength, int layerIndex) {
    if (!mAnimator) return;
    const int next = mAnimator->GetNextAnimatorStateInfo(0).shortNameHash;
    // A next state other than the wanted one is played first, so the fade starts from there.
    // Otherwise an update of zero length evaluates the animator without moving time on.
    if (next != 0 && next != hash)
        mAnimator->Play(next, layerIndex);
    else
        mAnimator->Update(0);
    // On the engine's default layer: the first that has the state.
    mAnimator->CrossFade(hash, fadeLength);
}

void AnimatCtrl::PlayFadeHash(int hash, float fadeLength, BoolCall call, int layerIndex) {
    const engine::Weak<AnimatCtrl> self(this);
    LoadClipWithHash(hash, [self, hash, fadeLength, call, layerIndex](bool loaded) {
        AnimatCtrl* ctrl = self.get();
        if (!loaded || !ctrl) return Report(call, false);
        if (!ctrl->mIsLoad) {
            // The fade length is not parked, so Start repeats this request as a plain play.
            ctrl->Park(hash, 0);
            return Report(call, false);
        }
        ctrl->FadeLoaded(hash, fadeLength, layerIndex);
        Report(call, true);
    });
}

void AnimatCtrl::TriggerLoaded(int triggerID) {
    if (!mAnimator) return;
    if (const int* state = mTriggerHashToStateDict.m_srcDict.Find(triggerID)) {
        const int next = mAnimator->GetNextAnimatorStateInfo(0).shortNameHash;
        // As in PlayLoaded, a transition towards another state is replaced by its target before
        // the trigger is set.
        if (mAnimator->IsInTransition(0) && next != *state) mAnimator->Play(next, 0, 0);
    }
    mAnimator->SetTrigger(triggerID);
}

void AnimatCtrl::PlayTriggerCond(int triggerID, BoolCall action) {
    const engine::Weak<AnimatCtrl> self(this);
    LoadClipWithTriggerHash(triggerID, [self, triggerID, action](bool loaded) {
        AnimatCtrl* ctrl = self.get();
        if (!loaded || !ctrl) return Report(action, false);
        if (!ctrl->mIsLoad) {
            ctrl->Park(0, triggerID);
            return Report(action, false);
        }
        ctrl->TriggerLoaded(triggerID);
        Report(action, true);
    });
}

// Neither loads nor parks: the state shows whatever clip the controller holds for it at this
// moment.
void AnimatCtrl::Play_Layer2(const std::string& clipName, int layerIndex) {
    if (mAnimator) mAnimator->Play(engine::Animator::StringToHash(clipName), layerIndex);
}

// ---- state and frame events

void AnimatCtrl::SetStateEvent(IntCall startCall, IntCall endCall) {
    mStateStartCall = std::move(startCall);
    mStateEndCall = std::move(endCall);
}

std::vector<engine::AnimationClipPtr> AnimatCtrl::LoadedClips(int hash) const {
    std::vector<engine::AnimationClipPtr> clips;
    const auto entries = ClipEntries(hash);
    if (!entries || !mAnimateOverController) return clips;
    for (const auto& [placeholder, path] : *entries) {
        // The override is asked under the placeholder the path was last installed for, which
        // LoadClipOtherBind may have changed from the bound one.
        const std::string* installedAs = mLoadedClipNameSet.Find(path);
        if (!installedAs) continue;
        if (auto clip = mAnimateOverController->Get(*installedAs)) clips.push_back(std::move(clip));
    }
    return clips;
}

// The hash is remembered for clips installed later, and clips already loaded get their events now,
// so the call may come before or after the load.
void AnimatCtrl::AddNeedCallHash(int hash) {
    mNeedCallHashSet.insert(hash);
    for (const auto& clip : LoadedClips(hash)) AddStateEvents(*clip, hash);
}

void AnimatCtrl::AddStateEvents(engine::AnimationClip& clip, int hash) const {
    const auto& events = clip.events();
    // A clip that already has a start event is left alone, so installing it again adds no second
    // pair.
    if (std::any_of(events.begin(), events.end(), [](const auto& e) { return e.functionName == kStateStart; })) return;
    clip.AddEvent({kStateStart, kStateEventInset, hash, 0, {}});
    clip.AddEvent({kStateEnd, clip.length() - kStateEventInset, hash, 0, {}});
}

void AnimatCtrl::_StateStart(int shortNameHash) {
    // A state that was left before its end event gets its end call here: if 5 is current and 7
    // starts, the end call runs with 5, then the start call with 7. The value -1 stands for no
    // current state.
    if (mCurStateHash != -1 && mCurStateHash != shortNameHash && mStateEndCall) {
        const int previous = mCurStateHash;
        // Cleared before the callback, so an event raised inside it cannot report the same end
        // twice.
        mCurStateHash = -1;
        mStateEndCall(previous);
    }
    mCurStateHash = shortNameHash;
    if (mStateStartCall) mStateStartCall(shortNameHash);
}

void AnimatCtrl::_StateEnd(int shortNameHash) {
    // Drops the end event of a state that is no longer current, such as one _StateStart has
    // already ended.
    if (mCurStateHash == -1 || mCurStateHash != shortNameHash || !mStateEndCall) return;
    mCurStateHash = -1;
    mStateEndCall(shortNameHash);
}

void AnimatCtrl::AddFrameEvent(engine::AnimationClip& clip, int frame, const std::string& name) const {
    // Without a frame rate a frame has no time.
    if (clip.frameRate() <= 0) return;
    // The clip name and frame travel as one text, such as "Run,12", which CallFrameEvent splits
    // again. The text also identifies the event, so the same frame is added to a clip only once.
    const std::string text = name + "," + std::to_string(frame);
    const auto& events = clip.events();
    if (std::any_of(events.begin(), events.end(),
                    [&](const auto& e) { return e.functionName == kFrameEvent && e.stringParameter == text; })) {
        return;
    }
    // The frame becomes seconds: frame 12 at 30 frames per second fires at 0.4.
    clip.AddEvent({kFrameEvent, static_cast<float>(frame) / clip.frameRate(), 0, 0, text});
}

void AnimatCtrl::AddFrameCallEvent(const std::string& clipName, TextCall action, int frame) {
    mAnimateFrameActionMap[{frame, clipName}] = std::move(action);
    // The key -1 is the one CallFrameEvent uses for a text without a frame number, so it needs no
    // event of its own.
    if (frame == -1) return;
    // clipName is hashed as a state name to find the clips already loaded; clips loaded later get
    // their events in Install.
    for (const auto& clip : LoadedClips(engine::Animator::StringToHash(clipName))) AddFrameEvent(*clip, frame, clipName);
}

// Only stores the action. Clips already loaded get no event from here, unlike with
// AddFrameCallEvent.
void AnimatCtrl::SetFrameEventCall(const std::string& key, int frame, TextCall action) {
    mAnimateFrameActionMap[{frame, key}] = std::move(action);
}

void AnimatCtrl::CallFrameEvent(const std::string& strParme) {
    const auto comma = strParme.find(',');
    const std::string name = strParme.substr(0, comma);
    int frame = -1;
    if (comma != std::string::npos) {
        const char* begin = strParme.data() + comma + 1;
        const char* end = strParme.data() + strParme.size();
        int parsed = 0;
        const auto [at, error] = std::from_chars(begin, end, parsed);
        // The number must fill the rest of the text: "Run,12" looks up frame 12 of "Run", while
        // "Run", "Run," and "Run,12x" all look up -1.
        if (error == std::errc() && at == end) frame = parsed;
    }
    const auto found = mAnimateFrameActionMap.find({frame, name});
    if (found == mAnimateFrameActionMap.end() || !found->second) return;
    // Copied, as the action may replace its own entry while it runs.
    const TextCall action = found->second;
    action(name);
}

bool AnimatCtrl::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == kStateStart) {
        _StateStart(event.intParameter);
    } else if (event.functionName == kStateEnd) {
        _StateEnd(event.intParameter);
    } else if (event.functionName == kFrameEvent) {
        CallFrameEvent(event.stringParameter);
    } else {
        return false;
    }
    return true;
}

// ---- queries

std::vector<engine::AnimationClipPtr> AnimatCtrl::ControllerClips() const {
    const engine::RuntimeAnimatorController* controller = mAnimator ? mAnimator->runtimeAnimatorController() : nullptr;
    return controller ? controller->animationClips() : std::vector<engine::AnimationClipPtr>{};
}

int AnimatCtrl::GetTotalFrameCount(const std::string& clipName) const {
    for (const auto& clip : ControllerClips()) {
        // The product is truncated: 1.5 seconds at 30 frames per second give 45, and 0.99 seconds
        // give 29.
        if (clip->name() == clipName && clip->frameRate() > 0) return static_cast<int>(clip->length() * clip->frameRate());
    }
    return 0;
}

// Answers from the cache, with 0 when there is no controller, or after the load. clipName serves
// as state name for the load and as clip name for the search. call is not run when the load
// reports false or when none of the controller's clips has that name.
void AnimatCtrl::GetAniLenght(const std::string& clipName, FloatCall call) {
    if (const auto cached = mAnimateStateLenghtMap.find(clipName); cached != mAnimateStateLenghtMap.end()) {
        if (call) call(cached->second);
        return;
    }
    if (!mAnimator || !mAnimator->runtimeAnimatorController()) {
        if (call) call(0);
        return;
    }
    const engine::Weak<AnimatCtrl> self(this);
    LoadClipWithAniName(clipName, [self, clipName, call](bool loaded) {
        AnimatCtrl* ctrl = self.get();
        if (!loaded || !ctrl) return;
        const auto clips = ctrl->ControllerClips();
        if (clips.empty()) {
            if (call) call(0);
            return;
        }
        for (const auto& clip : clips) {
            if (clip->name() != clipName) continue;
            ctrl->mAnimateStateLenghtMap[clipName] = clip->length();
            if (call) call(clip->length());
            return;
        }
    });
}

void AnimatCtrl::GetAniCurFrame(const std::string& clipName, FloatCall call) {
    if (!call) return;
    const engine::Weak<AnimatCtrl> self(this);
    GetAniLenght(clipName, [self, clipName, call](float length) {
        AnimatCtrl* ctrl = self.get();
        if (!ctrl) return;
        const auto clips = ctrl->ControllerClips();
        if (length <= 0 || clips.empty()) return call(0);
        // Read from the current state of layer 0, which is not compared with clipName.
        const double t = ctrl->GetCurDeltaTime();
        for (const auto& clip : clips) {
            if (clip->name() != clipName || clip->frameRate() <= 0) continue;
            const double frames = clip->length() / (1.0 / clip->frameRate());
            // For 30 frames, t = 0.5 gives 15, t = 1 wraps to 0, and a t above 1 gives 30.
            const double value = t > 1 ? frames : std::fmod(std::floor(t * frames), frames);
            call(static_cast<float>(static_cast<int>(value)));
        }
    });
}

// ---- speed, parameters

void AnimatCtrl::SetSpeed(float speed) {
    // mPlaySpeed holds the wanted speed, while Pause changes only the animator's, so Resume can
    // restore it. Setting the same speed again during a pause therefore does not end the pause.
    if (speed == mPlaySpeed) return;
    mPlaySpeed = speed;
    if (mAnimator) mAnimator->SetSpeed(speed);
}

void AnimatCtrl::Pause() {
    if (mAnimator) mAnimator->SetSpeed(0);
}

void AnimatCtrl::Resume() {
    if (mAnimator) mAnimator->SetSpeed(mPlaySpeed);
}

// Looks at the speed alone, so a state that has run to its end still counts as playing.
bool AnimatCtrl::IsPlaying() const { return mAnimator && mAnimator->speed() > 0; }

bool AnimatCtrl::IsPlayingShortNameHash(int hash) const {
    return mAnimator && mAnimator->GetCurrentAnimatorStateInfo(0).shortNameHash == hash;
}

// The result is normalized time, where 1 is one full pass of the state, and not a time step.
float AnimatCtrl::GetCurDeltaTime() const { return mAnimator ? mAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime : 0; }

void AnimatCtrl::SetIntCondtion(int id, int value) {
    if (mAnimator) mAnimator->SetInteger(id, value);
}
void AnimatCtrl::SetBoolCondtion(int id, bool value) {
    if (mAnimator) mAnimator->SetBool(id, value);
}
void AnimatCtrl::SetTriggerCondtion(int id) {
    if (mAnimator) mAnimator->SetTrigger(id);
}

void AnimatCtrl::ResetTriggers(int triggerID) {
    if (!mAnimator) return;
    // A trigger ID of 0 stands for every trigger of the controller.
    if (triggerID != 0) {
        if (mAnimator->GetBool(triggerID)) mAnimator->ResetTrigger(triggerID);
        return;
    }
    for (const auto& parameter : mAnimator->parameters()) {
        // For a trigger, GetBool tells whether it is set and still waiting; parameters of other
        // types keep their values.
        if (parameter.type == engine::AnimatorControllerParameterType::Trigger && mAnimator->GetBool(parameter.nameHash)) {
            mAnimator->ResetTrigger(parameter.nameHash);
        }
    }
}

// ---- following, environment, clean-up

void AnimatCtrl::LoadAnimatCtrlSameClip(AnimatCtrl* ctrl, float offset) {
    if (!ctrl) return;
    // The parent's installed placeholders decide what is loaded: only own clips bound to one of
    // them and not loaded yet are fetched.
    std::set<std::string> installedByParent;
    for (const auto& [path, placeholder] : ctrl->mLoadedClipNameSet) installedByParent.insert(placeholder);
    std::vector<std::pair<std::string, std::string>> wanted;
    for (const auto& [hash, clips] : mStateHashToClipDict.m_srcDict) {
        for (const auto& [placeholder, path] : clips.m_srcDict) {
            if (!mLoadedClipNameSet.ContainsKey(path) && installedByParent.contains(placeholder)) wanted.emplace_back(placeholder, path);
        }
    }
    for (const auto& [placeholder, path] : wanted) {
        EnsureOverride();
        // LoadWithPath returns the asset directly, so the clips are in place before the Play
        // below. The hash 0 has no effect because no events are added.
        Install(0, placeholder, path, ResLoader->LoadWithPath(path), false);
    }
    mParentAniCtrl = ctrl;
    // Before Start only the parent is stored, and FollowParentAtStart does the playing.
    if (!mIsStarted || !mAnimator) return;
    engine::Animator* parent = ctrl->GetAnimation();
    if (!parent) return;
    // During a transition the parent's target is played from its beginning and offset is not used.
    // Otherwise offset shifts the normalized time, so 0.25 is a quarter of the state ahead.
    if (parent->IsInTransition(0)) {
        mAnimator->Play(parent->GetNextAnimatorStateInfo(0).shortNameHash, 0, 0);
    } else {
        const auto current = parent->GetCurrentAnimatorStateInfo(0);
        mAnimator->Play(current.shortNameHash, 0, current.normalizedTime + offset);
    }
}

void AnimatCtrl::FollowParentAtStart() {
    AnimatCtrl* ctrl = mParentAniCtrl.get();
    engine::Animator* parent = ctrl ? ctrl->GetAnimation() : nullptr;
    if (!parent || !mAnimator) return;
    const auto current = parent->GetCurrentAnimatorStateInfo(0);
    const float whole = std::floor(current.normalizedTime);
    // Keeps the fraction of the parent's time, so 2.25 becomes 0.25, but leaves a whole value such
    // as 1 as it is instead of turning it into 0.
    const float t = current.normalizedTime == whole ? current.normalizedTime : current.normalizedTime - whole;
    mAnimator->Play(current.shortNameHash, 0, t);
    const auto next = parent->GetNextAnimatorStateInfo(0);
    // A hash of 0 means that the parent has no next state; otherwise a fade of length 0 goes
    // straight to it.
    if (next.fullPathHash != 0) mAnimator->CrossFade(next.shortNameHash, 0);
}

void AnimatCtrl::SetEnvironmentState(int value) {
    engine::Camera* camera = CameraMgr::Ins()->GetSceneCamera();
    if (!camera) return;
    for (const char* name : kEnvironmentLayers) {
        const int layer = engine::LayerMask::NameToLayer(name);
        // A layer name the project does not know is skipped.
        if (layer < 0) continue;
        // Only 1 shows the layers; any other value hides them.
        if (value == 1)
            CameraMgr::AddCullingMask(camera, layer);
        else
            CameraMgr::RemoveCullingMask(camera, layer);
    }
}

void AnimatCtrl::CleanUp() {
    // The keys are the loaded paths, so they must be unloaded before the set is cleared.
    for (const auto& [path, placeholder] : mLoadedClipNameSet) ResLoader->UnLoad(path);
    mLoadedClipNameSet.Clear();
    if (mAnimator) mAnimator->SetSpeed(0);
    if (mAnimateOverController) mAnimateOverController->Destroy();
    mAnimateOverController.reset();
    mIsDestroy = true;
    // The list is emptied first and walked as a copy, because an answer that arrives during a
    // cancel erases from mAysnLoadSnList. mIsDestroy is already set by then, so such an answer
    // installs nothing.
    const auto pending = std::exchange(mAysnLoadSnList, {});
    for (std::uint32_t serial : pending) ResLoader->CancelLoadAsync(serial);
}

const engine::FieldTable<AnimatCtrl>& AnimatCtrl::Fields() {
    // Built on the first call and then shared by all instances.
    static const auto table = [] {
        engine::FieldTable<AnimatCtrl> fields;
        AssetField(fields, "m_animatorController", &AnimatCtrl::m_animatorController);
        AssetField(fields, "m_bindData", &AnimatCtrl::m_bindData);
        return fields;
    }();
    return table;
}

}  // namespace Qolibs
