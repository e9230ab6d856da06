#pragma once
// A component that answers when a drag ends over the object. Handlers are called on the main thread
// through ExecuteEvents, which skips disabled behaviours and objects inactive in the hierarchy.
namespace engine {

class PointerEventData;

class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

}  // namespace engine
