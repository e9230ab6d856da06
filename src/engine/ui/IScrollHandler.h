#pragma once
// A component that answers when the wheel turns while the pointer is over the object. Handlers are
// called on the main thread through ExecuteEvents, which skips disabled behaviours and objects
// inactive in the hierarchy.
namespace engine {

class PointerEventData;

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace engine
