#pragma once
// Tells a long press from a click and raises one event per pointer notification. A press that
// lasts strictly longer than durationThreshold (scaled game time) fires onLongPress while still
// held and swallows the click that follows; an exit ends the press, so it can no longer fire.
// With mIsPassEvent each notification but move (and submit before click) is passed on to the
// elements underneath until mTriggerLayerNum of them have handled it; neither the element that
// received it nor this component's own object is offered it, and a pass-on never nests within
// itself. While a handler runs, EventData is the record it handles. A handler may remove the
// component: nothing of it is touched after that. Main thread only.
#include <memory>

#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class LongPressOrClickEventTrigger final : public engine::MonoBehaviour,
                                           public engine::IPointerDownHandler,
                                           public engine::IPointerUpHandler,
                                           public engine::IPointerExitHandler,
                                           public engine::IPointerClickHandler,
                                           public engine::IMoveHandler,
                                           public engine::IDragHandler,
                                           public engine::IBeginDragHandler,
                                           public engine::IEndDragHandler,
                                           public engine::IScrollHandler {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<LongPressOrClickEventTrigger>& Fields();
    using Event = engine::UIEvent<>;

    void SetIsPassEvent(bool pass) { mIsPassEvent = pass; }
    void SetPassTriggerLayerNum(int count) { mTriggerLayerNum = count; }
    // The record being handled, else the last one set; nullptr when there is none.
    engine::BaseEventData* EventData() const { return mEventData; }
    // Keeps its own copy, so that the caller's record may go at any time; nullptr forgets it.
    void SetEventData(const engine::PointerEventData* data);

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnMove(engine::AxisEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnScroll(engine::PointerEventData& eventData) override;

    float durationThreshold = 1;
    Event onLongPress, onClick, onPointerDown, onPointerUp, onPointerExit, onMove, onDrag, onBeginDrag, onEndDrag,
        onScroll;

    bool mIsPointerDown = false;
    bool mIsLongPressTriggered = false;
    float mTimePressStarted = 0;
    bool mHasPassedEvent = false;
    bool mIsPassEvent = false;
    int mTriggerLayerNum = 1;

protected:
    void Update() override;

private:
    template <class Handler, class Data>
    void PassEvent(engine::PointerEventData& eventData, engine::EventFunction<Handler, Data> function);
    // Raises the event with the record readable as EventData, then runs the pass-on.
    template <class Then>
    void Handle(engine::BaseEventData& eventData, const Event& event, Then then);

    engine::BaseEventData* mEventData = nullptr;
    std::unique_ptr<engine::PointerEventData> mAssignedData;
};

}  // namespace Qolibs
