#pragma once
// A component that answers when each move of the pointer while the object is dragged. Handlers are
// called on the main thread through ExecuteEvents, which skips disabled behaviours and objects
// inactive in the hierarchy.
namespace engine {

class PointerEventData;

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
