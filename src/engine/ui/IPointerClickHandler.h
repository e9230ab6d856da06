#pragma once

namespace engine {

// A component that reacts to a click on its scene object (see EventSystem::ExecutePointerClick).
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick() = 0;
};

}  // namespace engine
