#pragma once
// A component that answers when a press lands on the object. Handlers are called on the main thread
// through ExecuteEvents, which skips disabled behaviours and objects inactive in the hierarchy.
namespace engine {

class PointerEventData;

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine
