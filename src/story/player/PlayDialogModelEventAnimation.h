#pragma once
// Plays an animation event on its character's animator and arbitrates between overlapping
// animations of one character by layer and priority. A clip's layer comes from its name: eyes 1,
// mouth 2, blush 3, else the body 0. Four process-wide maps, one per layer, name the player now
// playing there for each character; a start of lower priority than another track's current
// player is skipped, and an end restores the layer's clip (its default: "0_eye", "0_mouth",
// "showidle") unless the paragraph ends there, the next event follows seamlessly or a stronger
// animation still plays. The body cross-fades through AnimatCtrl.PlayFade; other layers switch
// at once. Main thread only.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Weak.h"
#include "story/player/PlayDialogModelEventCtrBase.h"

namespace Qolibs {
class AnimatCtrl;
}

namespace EStory {

struct AnimationLayerData {
    int layerIndex = 0;
    std::string ClipName;  // what the layer returns to when the event ends
};

class PlayDialogModelEventAnimation final : public PlayDialogModelEventCtrBase {
public:
    using Ptr = std::shared_ptr<PlayDialogModelEventAnimation>;
    using LayerMap = std::map<std::string, Ptr, std::less<>>;
    static constexpr int kLayers = 4;

    engine::Weak<Qolibs::AnimatCtrl> m_charactorAnimatCtrl;
    AnimationLayerData m_previousAnimationLayerData;

    // The map of layer 0 (body), 1 (eyes), 2 (mouth) or 3 (blush); none for another layer.
    static LayerMap* CurrentlyPlayingEventCtr(int layer);
    static int GetLayerIndex(std::string_view clipName);
    static std::string GetDefaultAnimationName(int layer);
    // Empties the four maps.
    static void CleanLayers();
    // Keeps in each map only the characters of `model`.
    static void CleanLayers(const EStoryDialogModel& model);

    void Init() override { LoadDefaultAnimationData(); }
    void PlayEvent(int currentTime, int trackTotalTime, const EStoryDialogModel& model) override;
    void Stop() override { RestoreAnimationData(); }

    void LoadDefaultAnimationData();
    void PlayAnimation(const std::string& animationName, int layer, double fadeTime);
    void RestoreAnimationData();
    void ResetMouthAnimation();
    // The clip the animator plays now on this event's layer becomes the restore target.
    void RecordAnimationData();
    Ptr GetCurrentlyPlayingEventCtr(const std::string& characterID) const;
    void SetCurrentlyPlayingEventCtr(const std::string& characterID, Ptr newCtr) const;
    static Ptr GetCurrentlyPlayingEventCtr(const std::string& characterID, int layer);
    static void SetCurrentlyPlayingEventCtr(const std::string& characterID, Ptr newCtr, int layer);
    // `target` is an earlier player of this one's track.
    bool IsSameTrackEventData(const PlayDialogModelEventCtrBase* target) const;
    bool WithSeamlessAnimation() const;

private:
    // The character's controller, looked up again while absent or destroyed.
    Qolibs::AnimatCtrl* AnimatCtrl();
    std::string Target() const;
    int Priority() const;
};

}  // namespace EStory
