#include "ui/input/LongPressOrClickEventTrigger.h"

#include <vector>

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RaycastResult.h"
#include "ui/ScopeExit.h"

namespace Qolibs {
namespace {

constexpr auto kNoPassOn = [] {};

}  // namespace

template <class Then>
void LongPressOrClickEventTrigger::Handle(engine::BaseEventData& eventData, const Event& event, Then then) {
    mEventData = &eventData;
    const ScopeExit clear([this] { mEventData = nullptr; });
    event.Invoke();
    then();
}

template <class Handler, class Data>
void LongPressOrClickEventTrigger::PassEvent(engine::PointerEventData& eventData,
                                             engine::EventFunction<Handler, Data> function) {
    if (!mIsPassEvent || mHasPassedEvent) return;
    mHasPassedEvent = true;
    const ScopeExit done([this] { mHasPassedEvent = false; });
    int budget = mTriggerLayerNum;
    engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr) return;
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(eventData, hits);
    engine::GameObject* receiver = eventData.pointerCurrentRaycast.gameObject.get();
    for (const engine::RaycastResult& hit : hits) {
        engine::GameObject* object = hit.gameObject.get();
        if (object == nullptr || object == receiver || object == gameObject()) continue;
        if (engine::ExecuteEvents::Execute(object, eventData, function)) --budget;
        if (budget < 1) break;
    }
}

void LongPressOrClickEventTrigger::Update() {
    if (!mIsPointerDown || mIsLongPressTriggered) return;
    if (static_cast<float>(engine::Time::time()) - mTimePressStarted <= durationThreshold) return;
    mIsLongPressTriggered = true;
    onLongPress.Invoke();
}

void LongPressOrClickEventTrigger::OnPointerDown(engine::PointerEventData& eventData) {
    mTimePressStarted = static_cast<float>(engine::Time::time());
    mIsPointerDown = true;
    mIsLongPressTriggered = false;
    Handle(eventData, onPointerDown, [&] { PassEvent(eventData, engine::ExecuteEvents::pointerDownHandler); });
}

void LongPressOrClickEventTrigger::OnPointerUp(engine::PointerEventData& eventData) {
    mIsPointerDown = false;
    Handle(eventData, onPointerUp, [&] { PassEvent(eventData, engine::ExecuteEvents::pointerUpHandler); });
}

void LongPressOrClickEventTrigger::OnPointerExit(engine::PointerEventData& eventData) {
    mIsPointerDown = false;
    Handle(eventData, onPointerExit, [&] { PassEvent(eventData, engine::ExecuteEvents::pointerExitHandler); });
}

void LongPressOrClickEventTrigger::OnPointerClick(engine::PointerEventData& eventData) {
    if (mIsLongPressTriggered) return;
    Handle(eventData, onClick, [&] {
        PassEvent(eventData, engine::ExecuteEvents::submitHandler);
        PassEvent(eventData, engine::ExecuteEvents::pointerClickHandler);
    });
}

void LongPressOrClickEventTrigger::OnMove(engine::AxisEventData& eventData) { Handle(eventData, onMove, kNoPassOn); }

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

}  // namespace Qolibs
