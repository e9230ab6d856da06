#pragma once
// The legacy clip player: a component that plays named clips without a controller. Clips are
// added under names (one state per name, kept in the order added); Play starts one state from
// where its time stands and stops the others. Time moves only in the animation phase, by the
// frame's scaled time × the state's speed. A state that does not loop stops at its clip's end
// and goes back to 0; a looping one keeps counting (its time grows past the length, as its
// passes add up). Its wrap mode is the state's own, else the component's, else the clip's own
// looping. With playAutomatically on, Start plays the first clip added. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

template <class>
class FieldTable;

enum class WrapMode { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct AnimationState {
    std::string name;
    AnimationClipPtr clip;
    float time = 0;
    float speed = 1;
    WrapMode wrapMode = WrapMode::Default;
    bool enabled = false;  // playing

    float length() const { return clip ? clip->length() : 0; }
};

class Animation final : public MonoBehaviour {
public:
    Animation();
    ~Animation() override;

    bool playAutomatically() const { return mPlayAutomatically; }
    void SetPlayAutomatically(bool on) { mPlayAutomatically = on; }
    WrapMode wrapMode() const { return mWrapMode; }
    void SetWrapMode(WrapMode mode) { mWrapMode = mode; }

    // A clip under a name that exists replaces the state's clip and keeps its other values.
    // Nothing is added without a clip.
    void AddClip(AnimationClipPtr clip, const std::string& newName);
    // The state of that name, or nullptr.
    AnimationState* GetState(const std::string& name);
    const std::vector<AnimationState>& states() const { return mStates; }
    std::vector<AnimationState>& states() { return mStates; }
    int GetClipCount() const { return static_cast<int>(mStates.size()); }

    // False (with nothing changed) when there is no state of that name.
    bool Play(const std::string& name);
    void Stop();
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;

    // One step of the animation phase.
    void Animate(float deltaTime);

    // The fields templates set, write back and copy: the clips by asset path, each added under
    // its own name.
    static const FieldTable<Animation>& Fields();

protected:
    void Start() override;

private:
    WrapMode EffectiveWrap(const AnimationState& state) const;
    // The states' clips in order, as templates carry them.
    std::vector<AnimationClipPtr> clips() const;
    void SetClips(const std::vector<AnimationClipPtr>& clips);

    std::vector<AnimationState> mStates;
    bool mPlayAutomatically = true;
    WrapMode mWrapMode = WrapMode::Default;
};

}  // namespace engine
