#pragma once
// A component that answers when the drag of the object ends with its release. Handlers are called
// on the main thread through ExecuteEvents, which skips disabled behaviours and objects inactive in
// the hierarchy.
namespace engine {

class PointerEventData;

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
