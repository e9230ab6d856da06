#pragma once
// The scene's input hub. The current event system is the first enabled one; each frame it lets the
// StandaloneInputModule on its object turn the input state into notifications. RaycastAll asks
// every active raycaster and sorts the hits front first. Hits of different raycasters go by the
// higher camera depth (when both have a camera and the cameras differ), then the higher sort and
// render priority (so overlays come before every camera's canvases); then any two hits by the
// higher sorting layer value and sorting order, the higher drawing depth (only under one root
// canvas: each root numbers its own), the nearer, and last the raycaster's own order.
// ExecutePointerClick delivers a click the way a player's click would arrive, for code that presses
// a button without a pointer. Main thread only.
#include <vector>

#include "engine/scene/CachedComponent.h"
#include "engine/scene/MonoBehaviour.h"

namespace engine {

class BaseRaycaster;
class GameObject;
class PointerEventData;
class StandaloneInputModule;
struct RaycastResult;

class EventSystem final : public MonoBehaviour {
public:
    static EventSystem* current();

    // Pixels a pressed pointer moves before a drag begins.
    int pixelDragThreshold() const { return mPixelDragThreshold; }
    void SetPixelDragThreshold(int pixels) { mPixelDragThreshold = pixels; }

    // Replaces the results with the sorted hits under the record's position.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // Whether the first hit sorts before the second.
    static bool SortsBefore(const RaycastResult& lhs, const RaycastResult& rhs);

    // Delivers a left-button click with a fresh pointer record to the object's click handlers
    // (see ExecuteEvents). Returns whether any handler was called.
    static bool ExecutePointerClick(GameObject* target);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int mPixelDragThreshold = 10;
    CachedComponent<StandaloneInputModule> mModule;
    mutable std::vector<BaseRaycaster*> mRaycasters;
};

}  // namespace engine
