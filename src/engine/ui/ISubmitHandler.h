#pragma once
// A component that answers when a submit (the Return key) while the object is selected. Handlers
// are called on the main thread through ExecuteEvents, which skips disabled behaviours and objects
// inactive in the hierarchy.
namespace engine {

class BaseEventData;

class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};

}  // namespace engine
