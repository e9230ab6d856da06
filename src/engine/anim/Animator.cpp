/*
 * Plays the states of a controller's layers and reports the clip events their times cross. Rebind
 * builds the runtime layers and parameter values from the controller's definition; Play, CrossFade
 * and the parameter setters change them between steps. The animation phase calls Update, which for
 * each layer follows triggers, advances the current state and, during a fade, the next one.
 * Crossed events are gathered as copies and delivered after the last layer, since receivers may
 * change or destroy the animator.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <zlib.h>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimationPhase.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/ComponentStamp.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Weak.h"
#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"

namespace engine {
namespace {

// A frame that spans more passes of a short looping clip than this delivers only the last ones.
constexpr long kMaxPassesPerUpdate = 64;
// Two clip times this close are one instant: the normalised time's rounding, not a jump.
constexpr double kSameInstant = 1e-6;

// A state's length in seconds at its speed's magnitude; 0 without a state or clip.
float StateLength(const AnimatorStateDefinition* state, const AnimationClip* clip) {
    if (!state || !clip) return 0;
    const float speed = std::fabs(state->speed);
    // A 2 second clip at speed -0.5 counts as 4 seconds; at speed 0 the clip's own length stands
    // in, which avoids a division by zero.
    return speed > 0 ? clip->length() / speed : clip->length();
}

// std::floor as a whole number of passes, without the library call the frame's step made twice
// per layer.
long FloorToLong(double value) {
    // The cast cuts towards zero, so a negative fraction must go one lower: -0.5 becomes 0 and
    // then -1, while 2.7 becomes 2.
    const auto truncated = static_cast<long>(value);
    return static_cast<double>(truncated) > value ? truncated - 1 : truncated;
}

}  // namespace

// The hash is the CRC-32 of the name's bytes, so it is the same on every run and depends on letter
// case. Its upper half comes out as negative numbers.
int Animator::StringToHash(std::string_view name) {
    const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size()));
    return static_cast<int>(static_cast<std::uint32_t>(crc));
}

Animator::Animator() { AnimationPhase::Add(this); }

Animator::~Animator() { AnimationPhase::Remove(this); }

RuntimeAnimatorController* Animator::runtimeAnimatorController() const {
    // By the raw pointer: the handle's conversion to an asset handle would copy it, every frame.
    return IsAlive(mController.get()) ? mController.get() : nullptr;
}

// Rebinding starts over even when the same controller is set again: states, times, fades and
// parameter values all go back to their defaults.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<RuntimeAnimatorController> controller) {
    mController = std::move(controller);
    Rebind();
}

const AnimatorController* Animator::Definition() const {
    const RuntimeAnimatorController* controller = runtimeAnimatorController();
    return controller ? controller->definition() : nullptr;
}

void Animator::Rebind() {
    mLayers.clear();
    mValues.clear();
    const AnimatorController* definition = Definition();
    mInitialized = definition != nullptr;
    if (!definition) return;
    for (const auto& layer : definition->layers()) {
        Layer runtime;
        // A layer without states keeps the default Playing instead of pointing at a state that
        // does not exist.
        if (!layer.states.empty()) runtime.current.state = layer.defaultState;
        mLayers.push_back(runtime);
    }
    // Values stand at the same index as their parameters; ValueOf finds them by that index alone.
    for (const auto& parameter : definition->parameters()) {
        mValues.push_back({parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
    }
}

const AnimatorStateDefinition* Animator::StateOf(int layer, const Playing& playing) const {
    const AnimatorController* definition = Definition();
    return definition ? StateOf(*definition, layer, playing) : nullptr;
}

// The range checks let callers pass an empty Playing or a foreign layer index and get nullptr.
// Update's path comes here with the definition it already holds, which spares a lookup per layer.
const AnimatorStateDefinition* Animator::StateOf(const AnimatorController& definition, int layer,
                                                 const Playing& playing) {
    if (playing.state < 0 || layer < 0 || layer >= static_cast<int>(definition.layers().size())) return nullptr;
    const auto& states = definition.layers()[static_cast<std::size_t>(layer)].states;
    return playing.state < static_cast<int>(states.size()) ? &states[static_cast<std::size_t>(playing.state)] : nullptr;
}

AnimationClipPtr Animator::ClipOfState(const AnimatorStateDefinition* state) const {
    if (!state || state->clipName.empty()) return nullptr;
    // A state that is not null was found through the controller's definition, so mController is
    // set here.
    return mController->ClipOf(*state);
}

AnimationClipPtr Animator::ClipOf(int layer, const Playing& playing) const {
    return ClipOfState(StateOf(layer, playing));
}

float Animator::LengthOf(int layer, const Playing& playing) const {
    const AnimatorStateDefinition* state = StateOf(layer, playing);
    return StateLength(state, ClipOfState(state).get());
}

AnimatorStateInfo Animator::InfoOf(int layer, const Playing& playing) const {
    const AnimatorStateDefinition* state = StateOf(layer, playing);
    if (!state) return {};
    const AnimationClipPtr clip = ClipOfState(state);
    // The time counts whole passes before the point: 2.25 on a looping clip is a quarter into its
    // third pass.
    return {state->nameHash,
            state->fullPathHash,
            static_cast<float>(playing.normalizedTime),
            StateLength(state, clip.get()),
            state->speed,
            clip && clip->isLooping()};
}

// Layer -1 searches the layers in order and takes the first that has the state; another value
// searches that layer alone. Callers need to test only the first number of the result for -1.
std::pair<int, int> Animator::Locate(int stateHash, int layer) const {
    const AnimatorController* definition = Definition();
    if (definition) {
        const auto& layers = definition->layers();
        for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
            if (layer != -1 && layer != i) continue;
            if (const int state = layers[static_cast<std::size_t>(i)].FindState(stateHash); state >= 0)
                return {i, state};
        }
    }
    Debug::LogWarning("Animator.GotoState: State could not be found (" + std::to_string(stateHash) + ") on " + name());
    return {-1, -1};
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    const auto [at, state] = Locate(stateHash, layer);
    if (at < 0) return;
    Layer& runtime = mLayers[static_cast<std::size_t>(at)];
    // The state already playing keeps its time (and its event cursor) under the default time.
    if (runtime.current.state != state || normalizedTime != kDefaultTime) {
        // A fresh Playing also drops the old event cursor, so the next step starts from the new
        // time and not from where the last one ended.
        runtime.current = {state, normalizedTime == kDefaultTime ? 0.0 : normalizedTime};
    }
    // A running fade is dropped even when the current state goes on, so its target never becomes
    // current.
    runtime.next = {};
    runtime.transitionDuration = runtime.transitionElapsed = 0;
}

void Animator::CrossFade(int stateHash, float normalizedTransitionDuration, int layer, float normalizedTimeOffset,
                         float normalizedTransitionTime) {
    const auto [at, state] = Locate(stateHash, layer);
    if (at < 0) return;
    StartFade(at, state, normalizedTransitionDuration, normalizedTimeOffset, normalizedTransitionTime);
}

void Animator::StartFade(int layer, int state, float fraction, float offset, float transitionTime) {
    Layer& runtime = mLayers[static_cast<std::size_t>(layer)];
    // The duration is a share of the current state's length: 0.25 of a 2 second clip at speed 2 is
    // 0.25 × 1 = 0.25 seconds.
    const float duration = std::max(fraction, 0.0f) * LengthOf(layer, runtime.current);
    const Playing next{state, offset == kDefaultTime ? 0.0f : offset};
    // Without a length to fade over, the switch is immediate. This also keeps the duration above 0
    // whenever next is set, and the clip weights divide by it.
    if (duration <= 0 || runtime.current.state < 0) {
        runtime.current = next;
        runtime.next = {};
        runtime.transitionDuration = runtime.transitionElapsed = 0;
        return;
    }
    // A fade already under way is replaced: its target is lost and the current state remains the
    // one faded from.
    runtime.next = next;
    runtime.transitionDuration = duration;
    // A transition time of 0.5 on a 0.4 second fade starts it with 0.2 seconds already elapsed.
    runtime.transitionElapsed = std::clamp(transitionTime, 0.0f, 1.0f) * duration;
}

// Starts the fade of the first any-state transition whose trigger is set. At most one is followed
// per layer and step; triggers of later transitions in the list stay set for a later step.
void Animator::FollowTriggers(const AnimatorController& definition, int layer) {
    const auto& transitions = definition.layers()[static_cast<std::size_t>(layer)].anyStateTransitions;
    for (const auto& transition : transitions) {
        Value* trigger = ValueOf(&definition, transition.triggerHash, AnimatorControllerParameterType::Trigger);
        if (!trigger || !trigger->b) continue;
        // Consumed before the fade starts; left set, it would restart the fade at every step.
        trigger->b = false;
        StartFade(layer, transition.destinationState, transition.duration, kDefaultTime, 0);
        return;
    }
}

// Moves one playing state by deltaTime and appends the events between its old and new time to
// crossed, in the order they are passed. The window includes its start and leaves out its end, so
// an event on the border of two steps goes out once.
void Animator::Advance(const AnimatorController& definition, int layer, Playing& playing, float deltaTime,
                       std::vector<Crossed>& crossed) {
    const AnimatorStateDefinition* state = StateOf(definition, layer, playing);
    if (!state || state->clipName.empty()) return;
    // Borrowed from the controller, which nothing here can change before the events are copied.
    const AnimationClip* clip = mController->ClipOf(*state).get();
    if (!clip || clip->length() <= 0) return;
    const double length = clip->length();
    double from = playing.normalizedTime * length;
    // Dividing by the length and multiplying back can miss the last end by a rounding error, and
    // an event lying there would be delivered twice or not at all. Resuming from the stored end
    // makes the windows meet exactly.
    if (playing.delivered >= 0 && std::fabs(playing.delivered - from) < kSameInstant) from = playing.delivered;
    const double to = from + static_cast<double>(deltaTime) * state->speed;
    playing.normalizedTime = to / length;
    playing.delivered = to;
    const auto& events = clip->events();
    // Time that stands still or runs backwards is stored above but delivers no events.
    if (to <= from || events.empty()) return;
    // Events are sorted by time: only the run inside [lo, hi) of this pass is visited.
    const auto collect = [&](double lo, double hi, double passStart, bool closed) {
        // The search adds passStart to the event time just as the loop below does, so both round
        // alike and agree on which events lie before lo.
        auto at = std::lower_bound(events.begin(), events.end(), lo,
                                   [passStart](const AnimationEvent& e, double t) { return passStart + e.time < t; });
        for (; at != events.end(); ++at) {
            const double time = passStart + at->time;
            if (!(time < hi || (closed && time <= hi))) break;
            crossed.push_back({clip->name(), *at});
        }
    };
    if (!clip->isLooping()) {
        // The window is closed once the end is reached, so an event exactly at the length still
        // goes out. With length 1, a step from 0.9 to 1.1 delivers an event at 1.0; the next
        // starts at 1.1 and delivers nothing, though the time goes on growing.
        if (from < length) collect(from, std::min(to, length), 0, to >= length);
        return;
    }
    // Pass indices, not clip times, decide which passes ended: the next advance starts where this
    // one stopped, so each pass end falls in exactly one advance whatever the rounding.
    const long ended = FloorToLong(to / length);
    const long first = std::max(FloorToLong(from / length), ended - kMaxPassesPerUpdate);
    for (long pass = first; pass * length < to; ++pass) {
        const double passStart = static_cast<double>(pass) * length;
        collect(std::max(from, passStart), std::min(to, passStart + length), passStart, false);
        // Events at the clip's end close each pass that ended, before the next pass's start.
        if (pass < ended) {
            // The half-open windows above leave out events at exactly the clip's length, so they
            // are added here. Events timed beyond the length are not delivered.
            const auto atEnd = std::lower_bound(events.begin(), events.end(), length,
                                                [](const AnimationEvent& e, double t) { return e.time < t; });
            for (auto at = atEnd; at != events.end() && at->time == clip->length(); ++at)
                crossed.push_back({clip->name(), *at});
        }
    }
}

// The definition pointer and layer references stay good through the loop because no receiver runs
// until Deliver, the last call.
void Animator::Update(float deltaTime) {
    const AnimatorController* definition = Definition();
    if (!definition) return;
    const float step = deltaTime * mSpeed;
    std::vector<Crossed> crossed;
    for (int i = 0; i < layerCount(); ++i) {
        FollowTriggers(*definition, i);
        Layer& layer = mLayers[static_cast<std::size_t>(i)];
        Advance(*definition, i, layer.current, step, crossed);
        if (layer.next.state < 0) continue;
        // Both states of a fade advance, so events of the outgoing clip are still delivered beside
        // those of the incoming one.
        Advance(*definition, i, layer.next, step, crossed);
        layer.transitionElapsed += step;
        if (layer.transitionElapsed >= layer.transitionDuration) {
            // The incoming state takes its time and event cursor along, so no event is repeated or
            // lost at the handover.
            layer.current = layer.next;
            layer.next = {};
            layer.transitionDuration = layer.transitionElapsed = 0;
        }
    }
    if (!crossed.empty()) Deliver(crossed);
}

const Animator::Receivers& Animator::CurrentReceivers() {
    // The list is reused while the component stamp is the one it was built under, which spares a
    // component search per event.
    if (mReceivers && mReceiversAt == ComponentStamp::Current()) return mReceivers;
    std::vector<Receiver> receivers;
    // A receiver need not be a Component; the cast then gives null, and Deliver skips the
    // destroyed check for it.
    for (auto* receiver : gameObject()->GetComponents<AnimationEventReceiver>())
        receivers.push_back({receiver, dynamic_cast<const Component*>(receiver)});
    // A new list replaces the old one instead of changing it: Deliver holds its own reference, so
    // a rebuild during a receiver's call leaves the list being walked intact.
    mReceivers = std::make_shared<const std::vector<Receiver>>(std::move(receivers));
    mReceiversAt = ComponentStamp::Current();
    return mReceivers;
}

// Offers the events one by one, each to all receivers even after one has taken it. The weak handle
// tells whether a receiver's call has deleted this animator, after which no member may be touched.
void Animator::Deliver(const std::vector<Crossed>& crossed) {
    const Weak<Animator> self(this);
    for (const auto& [clipName, event] : crossed) {
        // Being marked destroyed stops the delivery between events; within one event the remaining
        // receivers still get it unless the animator itself is gone.
        if (!self || IsDestroyed()) return;
        bool taken = false;
        // Each event offered to the receivers there are when it goes out.
        const Receivers receivers = CurrentReceivers();
        for (const auto& [receiver, component] : *receivers) {
            if (component && component->IsDestroyed()) continue;
            // The call stands left of the ||, since on the right it would be skipped once taken is
            // true.
            taken = receiver->ReceiveAnimationEvent(event) || taken;
            if (!self) return;
        }
        if (!taken) {
            Debug::LogWarning("'" + gameObject()->name() + "' AnimationEvent '" + event.functionName +
                              "' on animation '" + clipName + "' has no receiver! Are you missing a component?");
        }
    }
}

std::string Animator::GetLayerName(int layer) const {
    const AnimatorController* definition = Definition();
    if (!definition || layer < 0 || layer >= static_cast<int>(definition->layers().size())) return {};
    return definition->layers()[static_cast<std::size_t>(layer)].name;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return InfoOf(layer, mLayers[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return InfoOf(layer, mLayers[static_cast<std::size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && mLayers[static_cast<std::size_t>(layer)].next.state >= 0;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const Layer& runtime = mLayers[static_cast<std::size_t>(layer)];
    auto clip = ClipOf(layer, runtime.current);
    if (!clip) return {};
    // Current and next weights add up to 1 during a fade: 0.1 of 0.4 seconds elapsed gives 0.75
    // here and 0.25 for the next clip.
    const float fade = runtime.next.state >= 0 ? runtime.transitionElapsed / runtime.transitionDuration : 0;
    return {{std::move(clip), 1 - fade}};
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layer) const {
    if (!IsInTransition(layer)) return {};
    const Layer& runtime = mLayers[static_cast<std::size_t>(layer)];
    auto clip = ClipOf(layer, runtime.next);
    if (!clip) return {};
    return {{std::move(clip), runtime.transitionElapsed / runtime.transitionDuration}};
}

// The list comes back empty while the values do not match it in number, so a listed parameter has
// a value behind it.
const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
    static const std::vector<AnimatorControllerParameter> none;
    const AnimatorController* definition = Definition();
    return definition && mValues.size() == definition->parameters().size() ? definition->parameters() : none;
}

Animator::Value* Animator::ValueOf(const AnimatorController* definition, int hash, AnimatorControllerParameterType type) {
    // The const overload does the search; casting its result back is allowed because this object
    // is not const here.
    return const_cast<Value*>(std::as_const(*this).ValueOf(definition, hash, type));
}

const Animator::Value* Animator::ValueOf(const AnimatorController* definition, int hash,
                                         AnimatorControllerParameterType type) const {
    // The values follow the definition they were built from; another one bound since (a base
    // swapped under an override) has none until the next rebind.
    if (!definition || mValues.size() != definition->parameters().size()) return nullptr;
    const auto& list = definition->parameters();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].nameHash != hash) continue;
        // Bool and Trigger share the field b and may stand in for each other. For other types a
        // mismatch ends the search with nullptr, as the first parameter with the hash decides.
        const bool boolean =
            type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
        const bool listBoolean = list[i].type == AnimatorControllerParameterType::Bool ||
                                 list[i].type == AnimatorControllerParameterType::Trigger;
        if (list[i].type == type || (boolean && listBoolean)) return &mValues[i];
        return nullptr;
    }
    return nullptr;
}

// Like the other setters, this does nothing for an unknown hash or a parameter of another type;
// the getters answer 0 or false.
void Animator::SetFloat(int hash, float value) {
    if (Value* v = ValueOf(Definition(), hash, AnimatorControllerParameterType::Float)) v->f = value;
}
void Animator::SetInteger(int hash, int value) {
    if (Value* v = ValueOf(Definition(), hash, AnimatorControllerParameterType::Int)) v->i = value;
}
void Animator::SetBool(int hash, bool value) {
    if (Value* v = ValueOf(Definition(), hash, AnimatorControllerParameterType::Bool)) v->b = value;
}
// The trigger stays set until FollowTriggers consumes it, ResetTrigger clears it or a rebind
// restores its default.
void Animator::SetTrigger(int hash) {
    if (Value* v = ValueOf(Definition(), hash, AnimatorControllerParameterType::Trigger)) v->b = true;
}
void Animator::ResetTrigger(int hash) {
    if (Value* v = ValueOf(Definition(), hash, AnimatorControllerParameterType::Trigger)) v->b = false;
}
float Animator::GetFloat(int hash) const {
    const Value* v = ValueOf(Definition(), hash, AnimatorControllerParameterType::Float);
    return v ? v->f : 0;
}
int Animator::GetInteger(int hash) const {
    const Value* v = ValueOf(Definition(), hash, AnimatorControllerParameterType::Int);
    return v ? v->i : 0;
}
// For a trigger this tells whether it is set and still waiting to be consumed.
bool Animator::GetBool(int hash) const {
    const Value* v = ValueOf(Definition(), hash, AnimatorControllerParameterType::Bool);
    return v && v->b;
}

// A controller assigned through the table goes through the setter and so rebinds the animator.
const FieldTable<Animator>& Animator::Fields() {
    static const auto table =
        FieldTable<Animator>()
            .Property("speed", &Animator::speed, &Animator::SetSpeed)
            .Property("cullingMode", &Animator::cullingMode, &Animator::SetCullingMode)
            .Property("controller", &Animator::controllerHandle, &Animator::SetRuntimeAnimatorController);
    return table;
}

}  // namespace engine
