#pragma once
// A component that answers when a press found the object as a drag target, before any drag has
// begun. Handlers are called on the main thread through ExecuteEvents, which skips disabled
// behaviours and objects inactive in the hierarchy.
namespace engine {

class PointerEventData;

class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
