#pragma once
// A component that answers when the press that landed on the object is released, wherever the
// pointer is. Handlers are called on the main thread through ExecuteEvents, which skips disabled
// behaviours and objects inactive in the hierarchy.
namespace engine {

class PointerEventData;

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine
