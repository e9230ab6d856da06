/*
 * Drives a behaviour from attachment to teardown by comparing recorded flags with the state its
 * object is in now. Attached registers it and runs SyncLifecycle, which wakes it once and then has
 * SyncEnabled deliver OnEnable or OnDisable when the wanted state differs from the delivered one.
 * CallStartOnce does nothing until an enable has been delivered. Invoke builds on StartCoroutine,
 * so a delayed call meets the same checks as a coroutine.
 */
#include "engine/scene/MonoBehaviour.h"

#include <bit>
#include <cstddef>
#include <exception>

#include "engine/runtime/Debug.h"
#include "engine/scene/BehaviourRoster.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/Weak.h"

namespace engine {

// Before Awake this only records the wish: SyncEnabled delivers nothing until mAwoken is set.
void MonoBehaviour::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    SyncEnabled();
}

RoutineHandle MonoBehaviour::StartCoroutine(Routine routine) {
    if (IsDestroyed() || !gameObject()->activeInHierarchy()) {
        Debug::LogWarning("Coroutine not started: \"" + name() + "\" is inactive or destroyed");
        return {};
    }
    return RoutineScheduler::Instance().Start(*this, std::move(routine));
}

void MonoBehaviour::StopCoroutine(const RoutineHandle& routine) { RoutineScheduler::Instance().Stop(routine, *this); }

void MonoBehaviour::StopAllCoroutines() { RoutineScheduler::Instance().StopAll(*this); }

namespace {
// Taking the method by value gives the coroutine frame its own copy for the whole wait.
Routine CallAfter(MonoBehaviour& self, std::function<void(MonoBehaviour&)> method, float seconds) {
    co_await WaitForSeconds{seconds};
    method(self);
}
}  // namespace

void MonoBehaviour::Invoke(std::string_view method, float seconds) {
    const InvokeMethods& methods = InvokeTable();
    const auto found = methods.find(method);
    if (found == methods.end()) {
        Debug::LogError(std::string("Invoke: \"").append(name()).append("\" offers no method \"").append(method).append("\""));
        return;
    }
    StartCoroutine(CallAfter(*this, found->second, seconds));
}

const MonoBehaviour::InvokeMethods& MonoBehaviour::InvokeTable() const {
    static const InvokeMethods none;
    return none;
}

void MonoBehaviour::ReportCallbackError(const std::exception& error) { Debug::LogException(error); }

void MonoBehaviour::CallStartOnce() {
    if (mStarted || !mEnableDelivered || IsDestroyed()) return;
    // Set before the call, so a Start that throws or leads back here is not run twice.
    mStarted = true;
    SceneRegistry::Instance().pendingStarts().Leave(*this);
    Call(&MonoBehaviour::Start);
}

void MonoBehaviour::Attached() {
    // Every behaviour, the pending Starts and each of its phases: room for them at once.
    mRosters.reserve(2 + static_cast<std::size_t>(std::popcount(mPhases)));
    SceneRegistry::Instance().Register(*this, mPhases);
    SyncLifecycle();
}

void MonoBehaviour::SyncLifecycle() {
    if (IsDestroyed()) return;
    const bool active = gameObject()->activeInHierarchy();
    // An inactive object stops its coroutines; SetEnabled(false) goes through SyncEnabled alone
    // and leaves them running.
    if (!active) StopAllCoroutines();
    if (active && !mAwoken) {
        mAwoken = true;
        const Weak<MonoBehaviour> self(this);
        Call(&MonoBehaviour::Awake);
        // Awake may destroy this behaviour, and the dispatch scope keeping its memory ends with
        // Call, so no member may be touched before this test.
        if (!self) return;
    }
    SyncEnabled();
}

void MonoBehaviour::SyncEnabled() {
    const bool wanted = mEnabled && mAwoken && !IsDestroyed() && gameObject()->activeInHierarchy();
    if (wanted == mEnableDelivered) return;
    // Recorded before the call, so that a callback changing the state again is answered in turn.
    mEnableDelivered = wanted;
    Call(wanted ? &MonoBehaviour::OnEnable : &MonoBehaviour::OnDisable);
}

void MonoBehaviour::DeliverDisable() {
    if (!mEnableDelivered) return;
    mEnableDelivered = false;
    Call(&MonoBehaviour::OnDisable);
}

void MonoBehaviour::DeliverDestroy() {
    StopAllCoroutines();
    // A behaviour that never woke gets no OnDestroy. The loop below relies on Leave taking the
    // entry off mRosters, or it would not end.
    if (mAwoken) Call(&MonoBehaviour::OnDestroy);
    while (!mRosters.empty()) mRosters.back().first->Leave(*this);
}

}  // namespace engine
