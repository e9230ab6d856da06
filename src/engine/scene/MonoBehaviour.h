#pragma once
// A scripted component: the engine calls its life-cycle callbacks and can run routines on it.
// Every callback's std::exception is caught and logged at the engine's boundary, and the engine
// goes on with the next component.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineHandle.h"

namespace engine {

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

protected:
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
    friend class Player;
    friend class PhysicsMessages;
    friend class PointerMessages;
    friend class RenderPhase;

    using Callback = void (MonoBehaviour::*)();
    // The engine's boundary around one callback.
    void Call(Callback callback);
    // The same boundary around a callback that takes arguments.
    void Guarded(const std::function<void()>& body);
    // The per-frame callbacks run only on started, enabled, live components.
    bool Runs() const { return mStarted && mEnableDelivered && !IsDestroyed(); }
    void CallStartOnce();

    void Attached() override;
    void SyncLifecycle() override;
    void DeliverDisable() override;
    void DeliverDestroy() override;
    void SyncEnabled();

    bool mEnabled = true;
    bool mAwoken = false;
    bool mEnableDelivered = false;
    bool mStarted = false;
};

}  // namespace engine
