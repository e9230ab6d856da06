#pragma once
// A scripted component: the engine calls its life-cycle callbacks and can run routines on it.
// Every callback's std::exception is caught and logged at the engine's boundary, and the engine
// goes on with the next component; every callback runs inside a dispatch scope, so that a
// behaviour destroying itself at once keeps its memory until the engine's call returns. The
// per-frame phases visit a behaviour only when its type overrides their callback. A delayed call
// by method name (Invoke) finds the name in the table of the most derived class that offers one
// and runs as a routine of the behaviour, so it stops with it. Main thread only.
#include <concepts>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/InlineList.h"
#include "engine/runtime/Dispatch.h"
#include "engine/scene/Phase.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineHandle.h"

namespace engine {

class BehaviourRoster;
class Collider;
class Collider2D;
struct Collision;
struct Collision2D;

class MonoBehaviour : public Component {
public:
    bool enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    // Between its OnEnable and its OnDisable.
    bool isActiveAndEnabled() const { return mEnableDelivered; }

    // Runs the routine up to its first wait inside the call. A component that is destroyed or
    // whose object is inactive starts nothing and returns an empty handle.
    RoutineHandle StartCoroutine(Routine routine);
    // Stopping a routine that ended or was never started does nothing.
    void StopCoroutine(const RoutineHandle& routine);
    void StopAllCoroutines();

    // Calls the method offered under `method` after `seconds` of scaled game time (at the
    // earliest next frame, after Update), as a routine: it starts only like one (an inactive
    // object starts nothing) and ends with the behaviour or its object's deactivation. A name the
    // behaviour does not offer is logged as an error and nothing is scheduled; an exception from
    // the call is logged like a callback's.
    void Invoke(std::string_view method, float seconds);

protected:
    // The methods Invoke finds by name. A class with methods to offer overrides InvokeTable and
    // answers a function-static table, its base's entries included where it keeps them; an entry
    // naming a virtual method runs the object's most derived override.
    using InvokeMethods = std::map<std::string, std::function<void(MonoBehaviour&)>, std::less<>>;
    virtual const InvokeMethods& InvokeTable() const;
    template <class T>
    static InvokeMethods::value_type Invocable(std::string name, void (T::*method)()) {
        return {std::move(name), [method](MonoBehaviour& self) { (static_cast<T&>(self).*method)(); }};
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // The immediate-mode GUI pass, once per frame after LateUpdate.
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    // A camera's turn in the render phase, on the behaviours of the camera's own object.
    virtual void OnPreCull() {}
    virtual void OnPreRender() {}
    virtual void OnPostRender() {}
    // Each camera's turn, before it draws: on the behaviours of an active object with an enabled
    // renderer whose layer the camera's culling mask holds (Camera::current is that camera).
    virtual void OnWillRenderObject() {}

    // Contacts of the object's colliders, after each physics step; disabled behaviours hear them too.
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerStay2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionStay2D(const Collision2D& collision) {}
    virtual void OnCollisionExit2D(const Collision2D& collision) {}

    // The mouse on the object's colliders, once per frame before Update (see PointerMessages):
    // pressed over one, released after such a press (wherever the pointer is), released over the
    // one pressed on (before the release message), and the pointer leaving it.
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    virtual void OnMouseExit() {}

private:
    friend class BehaviourRoster;
    friend class Player;
    friend class PhysicsMessages;
    friend class PointerMessages;
    friend class RenderPhase;
    friend class RoutineScheduler;
    template <class T>
    friend struct BehaviourPhases;

    using Callback = void (MonoBehaviour::*)();
    // The engine's boundary around one callback.
    void Call(Callback callback) {
        Guarded([this, callback] { (this->*callback)(); });
    }
    // The same boundary around a callback that takes arguments.
    template <class Body>
    void Guarded(Body&& body) {
        const DispatchScope scope;
        try {
            body();
        } catch (const std::exception& error) {
            ReportCallbackError(error);
        }
    }
    static void ReportCallbackError(const std::exception& error);
    // The per-frame callbacks run only on started, enabled, live components.
    bool Runs() const { return mStarted && mEnableDelivered && !IsDestroyed(); }
    void CallStartOnce();

    void Attached() override;
    void SyncLifecycle() override;
    void DeliverDisable() override;
    void DeliverDestroy() override;
    void SyncEnabled();

    // The rosters it is on, each with its place there, left when it is destroyed; inside the
    // behaviour for every behaviour, the pending Starts and one phase.
    InlineList<std::pair<BehaviourRoster*, std::size_t>, 3> mRosters;
    PhaseMask mPhases = kEveryPhase;
    // Started on it and neither finished nor stopped.
    int mRoutinesRunning = 0;
    bool mEnabled = true;
    bool mAwoken = false;
    bool mEnableDelivered = false;
    bool mStarted = false;
};

// `&T::Update` names MonoBehaviour's own member, of MonoBehaviour's member type, only when no
// class from T up to MonoBehaviour declares an Update. Any such declaration, whatever its access
// or signature, names another member or one that cannot be named here: the type then takes part
// in that phase. Decided once per type, at compile time.
template <class T>
struct BehaviourPhases {
    using Own = MonoBehaviour::Callback;
    static constexpr PhaseMask mask =
        (requires { { &T::FixedUpdate } -> std::same_as<Own>; } ? 0 : Bit(Phase::FixedUpdate)) |
        (requires { { &T::Update } -> std::same_as<Own>; } ? 0 : Bit(Phase::Update)) |
        (requires { { &T::LateUpdate } -> std::same_as<Own>; } ? 0 : Bit(Phase::LateUpdate)) |
        (requires { { &T::OnGUI } -> std::same_as<Own>; } ? 0 : Bit(Phase::OnGUI)) |
        (requires { { &T::OnWillRenderObject } -> std::same_as<Own>; } ? 0 : Bit(Phase::WillRenderObject));

    static void Mark(MonoBehaviour& behaviour) { behaviour.mPhases = mask; }
};

}  // namespace engine
