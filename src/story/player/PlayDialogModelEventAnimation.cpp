/*
 * Starts and ends animation clips as the paragraph's time advances. Init chooses the layer and the
 * clip to return to, and must run before PlayEvent, which finds its map through that stored layer.
 * PlayEvent acts only when the time equals StartTime or EndTime, so the caller has to step through
 * those exact values. A start registers the player in its layer's shared map; an end removes it
 * and may restore the layer. The maps outlive a paragraph, so CleanLayers is what drops players
 * left behind.
 */
#include "story/player/PlayDialogModelEventAnimation.h"

#include <algorithm>

#include "scene/AnimatCtrl.h"
#include "story/bus/EStoryEvent.h"
#include "story/player/EStoryDebug.h"
#include "story/player/EStoryTimelineRunTimeDataCtr.h"

namespace EStory {
namespace {
// With "eye_" and "_eye", both "eye_smile" and "smile_eye" match, but "eyes" does not.
bool Names(std::string_view clip, std::string_view prefix, std::string_view suffix) {
    return clip.starts_with(prefix) || clip.ends_with(suffix);
}
std::array<PlayDialogModelEventAnimation::LayerMap, PlayDialogModelEventAnimation::kLayers>& Maps() {
    // Built on first use and shared by all players, so it does not depend on the order in which
    // statics are initialized.
    static std::array<PlayDialogModelEventAnimation::LayerMap, PlayDialogModelEventAnimation::kLayers> maps;
    return maps;
}
}  // namespace

PlayDialogModelEventAnimation::LayerMap* PlayDialogModelEventAnimation::CurrentlyPlayingEventCtr(int layer) {
    return layer >= 0 && layer < kLayers ? &Maps()[layer] : nullptr;
}

int PlayDialogModelEventAnimation::GetLayerIndex(std::string_view clipName) {
    if (clipName.empty()) {
        EStoryDebug::DebugLogError("clipName == null || clipName.Length == 0");
        return 0;
    }
    // The first match wins: "eye_x_mouth" goes to layer 1.
    if (Names(clipName, "eye_", "_eye")) return 1;
    if (Names(clipName, "mouth_", "_mouth")) return 2;
    if (Names(clipName, "blush_", "_blush")) return 3;
    return 0;
}

// "0_eye" and "0_mouth" carry suffixes that GetLayerIndex maps back to layers 1 and 2. Other layer
// numbers get "showidle".
std::string PlayDialogModelEventAnimation::GetDefaultAnimationName(int layer) {
    if (layer == 1) return "0_eye";
    if (layer == 2) return "0_mouth";
    return "showidle";
}

void PlayDialogModelEventAnimation::CleanLayers() {
    for (LayerMap& map : Maps()) map.clear();
}

void PlayDialogModelEventAnimation::CleanLayers(const EStoryDialogModel& model) {
    const std::vector<std::string> ids = model.GetAllCharacterIDs();
    for (LayerMap& map : Maps()) {
        // Players of characters that stay on stage remain registered, so their priority still
        // counts against starts in the new paragraph.
        std::erase_if(map, [&ids](const auto& entry) { return std::find(ids.begin(), ids.end(), entry.first) == ids.end(); });
    }
}

// Needs EventData. Replaces a restore target that RecordAnimationData stored earlier.
void PlayDialogModelEventAnimation::LoadDefaultAnimationData() {
    const int layer = GetLayerIndex(TextOr(EventData->AnimationData.AnimationClipID));
    m_previousAnimationLayerData = {layer, GetDefaultAnimationName(layer)};
}

std::string PlayDialogModelEventAnimation::Target() const { return TextOr(EventData->AnimationData.AnimationTarget); }

// 0 also means that the event takes no part in the priority comparisons of PlayEvent.
int PlayDialogModelEventAnimation::Priority() const { return EventData ? EventData->AnimationData.Priority : 0; }

Qolibs::AnimatCtrl* PlayDialogModelEventAnimation::AnimatCtrl() {
    if (!m_charactorAnimatCtrl) {
        if (EStoryTimelineRunTimeDataCtr* lookup = DataCtr.get()) m_charactorAnimatCtrl = lookup->GetAnimatCtr(Target());
    }
    return m_charactorAnimatCtrl.get();
}

void PlayDialogModelEventAnimation::PlayEvent(int currentTime, int trackTotalTime, const EStoryDialogModel&) {
    const std::string id = Target();
    // This copy of the shared pointer keeps the player alive through the erase below, even if the
    // map held the last reference.
    const Ptr current = GetCurrentlyPlayingEventCtr(id);
    const std::string clip = TextOr(EventData->AnimationData.AnimationClipID);
    if (currentTime == EventData->StartTime) {
        // Skips only a strictly lower priority, both being nonzero, against another track: 2
        // against 5 is skipped, while 5 against 5 and 0 against 5 play. A skipped start leaves the
        // current player registered.
        if (current && Priority() != 0 && current->Priority() != 0 && !IsSameTrackEventData(current.get()) &&
            Priority() < current->Priority()) {
            EStoryDebug::DebugLogError("同一角色的同轨道动画，优先级不够，不播放。chaId = " + id + ", animationName = " + clip);
            return;
        }
        // Checked before registering, so a character without a controller leaves the map as it
        // was.
        if (AnimatCtrl() == nullptr) return;
        // Taken before the play: the play raises into the scripts, which may start another paragraph.
        const auto self = std::static_pointer_cast<PlayDialogModelEventAnimation>(shared_from_this());
        SetCurrentlyPlayingEventCtr(id, self);
        PlayAnimation(clip, GetLayerIndex(clip), EventData->AnimationData.FadeTime);
        return;
    }
    if (currentTime != EventData->EndTime) return;
    // A later start may have taken the entry over, and that one must stay. GetLayerIndex yields
    // only 0 to 3, so a layer taken from it has a map.
    if (current.get() == this) CurrentlyPlayingEventCtr(m_previousAnimationLayerData.layerIndex)->erase(id);
    if (EventData->EndTime == trackTotalTime) return;
    if (WithSeamlessAnimation()) return;
    // Uses the player read before the erase. If that was this one, the priorities are equal and
    // the restore goes on; a current 5 against this 2 keeps the stronger clip.
    if (current && current->Priority() != 0 && current->Priority() > Priority()) return;
    RestoreAnimationData();
}

void PlayDialogModelEventAnimation::PlayAnimation(const std::string& animationName, int layer, double fadeTime) {
    EStoryTimelineRunTimeDataCtr* lookup = DataCtr.get();
    const int position = lookup != nullptr ? lookup->GetCharacterPosID(Target()) : -1;
    // Held weakly because the handlers invoked next may destroy the controller; it is tested again
    // before use. The event is raised even when there is no controller or the position is -1.
    const engine::Weak<Qolibs::AnimatCtrl> ctrl(AnimatCtrl());
    EStoryEvent::animationWillBePlayed().Invoke(position, animationName);
    if (!ctrl) return;
    if (layer == 0) {
        ctrl->PlayFade(animationName, static_cast<float>(fadeTime), 0);
    } else {
        // The stored layer equals `layer` for the callers here, as both derive from the event's
        // clip name. fadeTime has no effect on this path.
        ctrl->Play_Layer2(animationName, m_previousAnimationLayerData.layerIndex);
    }
}

// Goes through PlayAnimation, so a restore also raises animationWillBePlayed, with the restored
// clip's name.
void PlayDialogModelEventAnimation::RestoreAnimationData() {
    if (AnimatCtrl() == nullptr) return;
    PlayAnimation(m_previousAnimationLayerData.ClipName, m_previousAnimationLayerData.layerIndex,
                  EventData ? EventData->AnimationData.FadeTime : 0);
}

// Calls the controller directly: no event is raised and the maps stay unchanged.
void PlayDialogModelEventAnimation::ResetMouthAnimation() {
    if (Qolibs::AnimatCtrl* ctrl = AnimatCtrl()) ctrl->Play_Layer2(GetDefaultAnimationName(2), 2);
}

void PlayDialogModelEventAnimation::RecordAnimationData() {
    Qolibs::AnimatCtrl* ctrl = AnimatCtrl();
    engine::Animator* animator = ctrl != nullptr ? ctrl->GetAnimation() : nullptr;
    if (animator == nullptr) return;
    const int layer = GetLayerIndex(TextOr(EventData->AnimationData.AnimationClipID));
    const auto clips = animator->GetCurrentAnimatorClipInfo(layer);
    // With no clip on the layer, the earlier restore target is kept.
    if (clips.empty() || !clips.front().clip) return;
    m_previousAnimationLayerData = {layer, clips.front().clip->name()};
}

PlayDialogModelEventAnimation::Ptr PlayDialogModelEventAnimation::GetCurrentlyPlayingEventCtr(const std::string& characterID) const {
    return GetCurrentlyPlayingEventCtr(characterID, m_previousAnimationLayerData.layerIndex);
}

void PlayDialogModelEventAnimation::SetCurrentlyPlayingEventCtr(const std::string& characterID, Ptr newCtr) const {
    SetCurrentlyPlayingEventCtr(characterID, std::move(newCtr), m_previousAnimationLayerData.layerIndex);
}

// Null both for a layer outside 0 to 3 and for a character with no entry.
PlayDialogModelEventAnimation::Ptr PlayDialogModelEventAnimation::GetCurrentlyPlayingEventCtr(const std::string& characterID, int layer) {
    const LayerMap* map = CurrentlyPlayingEventCtr(layer);
    if (map == nullptr) return nullptr;
    const auto found = map->find(characterID);
    return found == map->end() ? nullptr : found->second;
}

void PlayDialogModelEventAnimation::SetCurrentlyPlayingEventCtr(const std::string& characterID, Ptr newCtr, int layer) {
    if (LayerMap* map = CurrentlyPlayingEventCtr(layer)) (*map)[characterID] = std::move(newCtr);
}

// Walks back from the preceding player, so a player does not count as its own predecessor.
bool PlayDialogModelEventAnimation::IsSameTrackEventData(const PlayDialogModelEventCtrBase* target) const {
    for (const PlayDialogModelEventCtrBase* previous = PreviousEventDataCtr.get(); previous != nullptr;
         previous = previous->PreviousEventDataCtr.get()) {
        if (previous == target) return true;
    }
    return false;
}

bool PlayDialogModelEventAnimation::WithSeamlessAnimation() const {
    // The last event of a track has no next one, so this is false and its end may restore the
    // layer.
    return NextEventData && EventData->WithSeamlessEvent(NextEventData.get());
}

}  // namespace EStory
