#pragma once
// A component that answers when the pointer leaves the object. Handlers are called on the main
// thread through ExecuteEvents, which skips disabled behaviours and objects inactive in the
// hierarchy.
namespace engine {

class PointerEventData;

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace engine
