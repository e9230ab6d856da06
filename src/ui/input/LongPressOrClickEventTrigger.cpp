/*
 * Raises an event per notification and times a held press in Update. Handle publishes the record,
 * invokes the event and then runs the pass-on, for which PassEvent raycasts afresh and executes
 * the given handler on the objects it finds. OnPointerDown resets the press state, Update may mark
 * the press as long, and OnPointerClick reads that mark. mHasPassedEvent is set for the length of
 * a pass-on, so a notification that comes back here meanwhile is raised but not passed on again.
 */
#include "ui/input/LongPressOrClickEventTrigger.h"

#include <memory>
#include <vector>

#include "engine/assets/FieldTable.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Weak.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RaycastResult.h"
#include "ui/ScopeExit.h"

namespace Qolibs {
namespace {

// For move, which brings an AxisEventData, while PassEvent takes a PointerEventData.
constexpr auto kNoPassOn = [] {};

}  // namespace

// The component's own listeners run before the elements underneath hear anything. The callers'
// lambdas may capture the record by reference because they run before Handle returns.
template <class Then>
void LongPressOrClickEventTrigger::Handle(engine::BaseEventData& eventData, const Event& event, Then then) {
    // A handler may remove this component: once it is gone neither the record nor the pass-on
    // is touched again.
    const engine::Weak<LongPressOrClickEventTrigger> self(this);
    mEventData = &eventData;
    // Runs on an exception too, so the pointer does not outlive the caller's record.
    const ScopeExit clear([this, &self] {
        if (self) mEventData = nullptr;
    });
    event.Invoke();
    if (self) then();
}

template <class Handler, class Data>
void LongPressOrClickEventTrigger::PassEvent(engine::PointerEventData& eventData,
                                             engine::EventFunction<Handler, Data> function) {
    if (!mIsPassEvent || mHasPassedEvent) return;
    // The elements underneath may remove this component; the pass-on ends with it.
    const engine::Weak<LongPressOrClickEventTrigger> self(this);
    mHasPassedEvent = true;
    const ScopeExit done([this, &self] {
        if (self) mHasPassedEvent = false;
    });
    // Only an object for which Execute reports success uses up the budget. With mTriggerLayerNum 2
    // and four candidates of which the first has no such handler, the second and third receive the
    // event and the fourth does not. The local copy means that a handler changing the setting
    // affects the next pass-on, not this one.
    int budget = mTriggerLayerNum;
    engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr) return;
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(eventData, hits);
    // Held weakly, since an element reached earlier in the loop may destroy any of these objects;
    // a hit that has gone is skipped.
    const engine::Weak<engine::GameObject> receiver = eventData.pointerCurrentRaycast.gameObject;
    const engine::Weak<engine::GameObject> own(gameObject());
    for (const engine::RaycastResult& hit : hits) {
        if (!self) return;
        const engine::Weak<engine::GameObject> object = hit.gameObject;
        if (!object || object == receiver || object == own) continue;
        if (engine::ExecuteEvents::Execute(object.get(), eventData, function)) --budget;
        if (budget < 1) break;
    }
}

void LongPressOrClickEventTrigger::SetEventData(const engine::PointerEventData* data) {
    // The new copy is made before the old one is freed, so data may point into the copy held now.
    // mEventData only borrows it, which is why the two are set together.
    mAssignedData = data != nullptr ? std::make_unique<engine::PointerEventData>(*data) : nullptr;
    mEventData = mAssignedData.get();
}

void LongPressOrClickEventTrigger::Update() {
    if (!mIsPointerDown || mIsLongPressTriggered) return;
    // With a threshold of 1 and a press at time 10, an update at exactly 11 does nothing and the
    // next one after it fires.
    if (static_cast<float>(engine::Time::time()) - mTimePressStarted <= durationThreshold) return;
    // Set before the event is raised, so later frames return early and no member is written after
    // a listener that may have removed the component.
    mIsLongPressTriggered = true;
    onLongPress.Invoke();
}

void LongPressOrClickEventTrigger::OnPointerDown(engine::PointerEventData& eventData) {
    mTimePressStarted = static_cast<float>(engine::Time::time());
    // The press state is settled before Handle, because a listener may remove the component.
    mIsPointerDown = true;
    mIsLongPressTriggered = false;
    Handle(eventData, onPointerDown, [&] { PassEvent(eventData, engine::ExecuteEvents::pointerDownHandler); });
}

void LongPressOrClickEventTrigger::OnPointerUp(engine::PointerEventData& eventData) {
    // mIsLongPressTriggered is left as it is: the click that follows the release still has to read
    // it.
    mIsPointerDown = false;
    Handle(eventData, onPointerUp, [&] { PassEvent(eventData, engine::ExecuteEvents::pointerUpHandler); });
}

void LongPressOrClickEventTrigger::OnPointerExit(engine::PointerEventData& eventData) {
    // Only a new press sets this again, so moving back onto the element does not resume the
    // timing.
    mIsPointerDown = false;
    Handle(eventData, onPointerExit, [&] { PassEvent(eventData, engine::ExecuteEvents::pointerExitHandler); });
}

void LongPressOrClickEventTrigger::OnPointerClick(engine::PointerEventData& eventData) {
    // The mark stays until the next press, so the click after a long press is neither raised nor
    // passed on.
    if (mIsLongPressTriggered) return;
    Handle(eventData, onClick, [&] {
        PassEvent(eventData, engine::ExecuteEvents::submitHandler);
        PassEvent(eventData, engine::ExecuteEvents::pointerClickHandler);
    });
}

void LongPressOrClickEventTrigger::OnMove(engine::AxisEventData& eventData) { Handle(eventData, onMove, kNoPassOn); }

// Dragging does not touch the press state, so a long press can fire in the middle of a drag.
void LongPressOrClickEventTrigger::OnDrag(engine::PointerEventData& eventData) {
    Handle(eventData, onDrag, [&] { PassEvent(eventData, engine::ExecuteEvents::dragHandler); });
}

void LongPressOrClickEventTrigger::OnBeginDrag(engine::PointerEventData& eventData) {
    Handle(eventData, onBeginDrag, [&] { PassEvent(eventData, engine::ExecuteEvents::beginDragHandler); });
}

void LongPressOrClickEventTrigger::OnEndDrag(engine::PointerEventData& eventData) {
    Handle(eventData, onEndDrag, [&] { PassEvent(eventData, engine::ExecuteEvents::endDragHandler); });
}

void LongPressOrClickEventTrigger::OnScroll(engine::PointerEventData& eventData) {
    Handle(eventData, onScroll, [&] { PassEvent(eventData, engine::ExecuteEvents::scrollHandler); });
}

// Only the settings are listed; the events and the press state are not template fields.
const engine::FieldTable<LongPressOrClickEventTrigger>& LongPressOrClickEventTrigger::Fields() {
    using T = LongPressOrClickEventTrigger;
    static const auto table = engine::FieldTable<T>()
                                  .Value("durationThreshold", &T::durationThreshold)
                                  .Value("mIsPassEvent", &T::mIsPassEvent)
                                  .Value("mTriggerLayerNum", &T::mTriggerLayerNum);
    return table;
}

}  // namespace Qolibs
