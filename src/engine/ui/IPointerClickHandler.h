#pragma once
// A component that answers when a press and its release on the same object: a click. Handlers are
// called on the main thread through ExecuteEvents, which skips disabled behaviours and objects
// inactive in the hierarchy.
namespace engine {

class PointerEventData;

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace engine
