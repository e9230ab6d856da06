#pragma once
// A component that answers when the pointer comes over the object (or one of its children).
// Handlers are called on the main thread through ExecuteEvents, which skips disabled behaviours and
// objects inactive in the hierarchy.
namespace engine {

class PointerEventData;

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

}  // namespace engine
