#pragma once
// A component that finds what lies under a pointer for the event system. Subclasses fill the hits
// in any order; the event system sorts them. The priorities order the hits of different raycasters,
// higher first: the sort priority before the render priority; the lowest integer means "no
// priority", which is what a raycaster answers unless it says otherwise. While enabled it is in the
// list of active raycasters, in the order they were enabled; a subclass that overrides OnEnable or
// OnDisable calls these. Main thread only.
#include <climits>
#include <vector>

#include "engine/scene/MonoBehaviour.h"

namespace engine {

class Camera;
class PointerEventData;
struct RaycastResult;

class BaseRaycaster : public MonoBehaviour {
public:
    static const std::vector<BaseRaycaster*>& activeRaycasters();

    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
    // The camera whose screen the hits are in; nullptr for a screen overlay.
    virtual Camera* eventCamera() const = 0;
    virtual int sortOrderPriority() const { return INT_MIN; }
    virtual int renderOrderPriority() const { return INT_MIN; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
