#pragma once
// A component that answers when the pointer moved past the drag threshold while pressed on the
// object. Handlers are called on the main thread through ExecuteEvents, which skips disabled
// behaviours and objects inactive in the hierarchy.
namespace engine {

class PointerEventData;

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
