#pragma once
// A component that answers when a navigation move (arrow keys, a stick) while the object is
// selected. Handlers are called on the main thread through ExecuteEvents, which skips disabled
// behaviours and objects inactive in the hierarchy.
namespace engine {

class AxisEventData;

class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual void OnMove(AxisEventData& eventData) = 0;
};

}  // namespace engine
