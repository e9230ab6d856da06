#pragma once
// The animator stand-in: a timing- and event-accurate state machine without poses. It plays the
// states of its controller per layer, cross-fades between them, follows trigger transitions from
// any state, keeps the controller's parameters, and offers the events its clips cross to the
// AnimationEventReceiver components of its object (an event at a looping clip's end once at the
// close of each pass, before the next pass's start). Every request takes effect at once; time moves
// only in Update (the animation phase calls it each frame with scaled frame time). Main thread only.
//
// Name hashes are zlib's CRC-32 of the UTF-8 name read as a signed 32-bit integer ("Idle" is
// 2081823275); bind data and scripts store these numbers, so the choice is fixed.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

class AnimationEventReceiver;
template <class>
class FieldTable;

enum class AnimatorCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };

// A state as a layer plays it; all zero when there is none (no next state outside a transition).
struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    float normalizedTime = 0;  // whole loops included: 1.5 is half-way through the second pass
    float length = 0;          // seconds of one pass at the state's speed
    float speed = 0;
    bool loop = false;
};

struct AnimatorClipInfo {
    AnimationClipPtr clip;
    float weight = 0;
};

class Animator : public MonoBehaviour {
public:
    // Starts a new state at 0 and keeps the time of the state already playing.
    static constexpr float kDefaultTime = -std::numeric_limits<float>::infinity();

    static int StringToHash(std::string_view name);

    // The animation phase knows every animator from construction to destruction.
    Animator();
    ~Animator() override;

    // The controller, or nullptr (also when it was destroyed). Setting one rebuilds the layers
    // at their default states and the parameters at their defaults.
    RuntimeAnimatorController* runtimeAnimatorController() const;
    const std::shared_ptr<RuntimeAnimatorController>& controllerHandle() const { return mController; }
    void SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller);
    // Bound to a controller with a state machine.
    bool isInitialized() const { return mInitialized; }
    // Rebuilds the layers and parameters from the controller as it is now.
    void Rebind();

    AnimatorCullingMode cullingMode() const { return mCullingMode; }
    void SetCullingMode(AnimatorCullingMode mode) { mCullingMode = mode; }
    float speed() const { return mSpeed; }
    void SetSpeed(float speed) { mSpeed = speed; }

    // Layer -1 is the first layer that has the state; an unknown state logs a warning.
    void Play(int stateHash, int layer = -1, float normalizedTime = kDefaultTime);
    // The transition lasts normalizedTransitionDuration times the current state's length; the
    // next state starts at the offset, and normalizedTransitionTime of the fade has passed.
    void CrossFade(int stateHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kDefaultTime, float normalizedTransitionTime = 0);
    // Advances every layer by deltaTime × speed and delivers the events crossed.
    void Update(float deltaTime);

    int layerCount() const { return static_cast<int>(mLayers.size()); }
    std::string GetLayerName(int layer) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer) const;

    // Parameters by name hash; an unknown hash or a wrong type is ignored (getters give zero).
    const std::vector<AnimatorControllerParameter>& parameters() const;
    void SetFloat(int hash, float value);
    void SetInteger(int hash, int value);
    void SetBool(int hash, bool value);
    void SetTrigger(int hash);
    void ResetTrigger(int hash);
    float GetFloat(int hash) const;
    int GetInteger(int hash) const;
    // Also whether a trigger is set.
    bool GetBool(int hash) const;

    // The fields templates set, write back and copy: the controller by asset path.
    static const FieldTable<Animator>& Fields();

private:
    using MonoBehaviour::Update;

    struct Playing {
        int state = -1;
        double normalizedTime = 0;
        // Seconds into the clip up to which events went out; negative after a jump in time. Kept
        // apart from the normalised time, whose rounding could otherwise deliver an event twice.
        double delivered = -1;
    };
    struct Layer {
        Playing current;
        Playing next;
        float transitionDuration = 0;  // seconds
        float transitionElapsed = 0;
    };
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    // A copy: receivers may add events to the clip while earlier ones are delivered.
    struct Crossed {
        std::string clipName;
        AnimationEvent event;
    };
    struct Receiver {
        AnimationEventReceiver* receiver;
        const Component* component;  // the same object as a component; nullptr when it is none
    };
    // Shared and never changed, so that a delivery walks its own snapshot.
    using Receivers = std::shared_ptr<const std::vector<Receiver>>;

    const AnimatorController* Definition() const;
    const AnimatorStateDefinition* StateOf(int layer, const Playing& playing) const;
    // The step's own form: the definition looked up once per update, not once per question.
    static const AnimatorStateDefinition* StateOf(const AnimatorController& definition, int layer,
                                                  const Playing& playing);
    AnimationClipPtr ClipOfState(const AnimatorStateDefinition* state) const;
    AnimationClipPtr ClipOf(int layer, const Playing& playing) const;
    float LengthOf(int layer, const Playing& playing) const;
    AnimatorStateInfo InfoOf(int layer, const Playing& playing) const;
    // The layer to play the state on and the state's index there; layer -1 when not found.
    std::pair<int, int> Locate(int stateHash, int layer) const;
    void StartFade(int layer, int state, float fraction, float offset, float transitionTime);
    void FollowTriggers(const AnimatorController& definition, int layer);
    void Advance(const AnimatorController& definition, int layer, Playing& playing, float deltaTime,
                 std::vector<Crossed>& crossed);
    void Deliver(const std::vector<Crossed>& crossed);
    // The object's receivers in component order, gathered again once a component came or went.
    const Receivers& CurrentReceivers();
    Value* ValueOf(const AnimatorController* definition, int hash, AnimatorControllerParameterType type);
    const Value* ValueOf(const AnimatorController* definition, int hash, AnimatorControllerParameterType type) const;

    std::shared_ptr<RuntimeAnimatorController> mController;
    std::vector<Layer> mLayers;
    std::vector<Value> mValues;  // parallel to the definition's parameters
    Receivers mReceivers;
    uint64_t mReceiversAt = 0;  // the component count they were gathered at
    bool mInitialized = false;
    AnimatorCullingMode mCullingMode = AnimatorCullingMode::AlwaysAnimate;
    float mSpeed = 1;
};

}  // namespace engine
