/*
 * Tracks the change of pressed object and finds a hit's camera through its raycaster.
 */
#include "engine/ui/PointerEventData.h"

namespace engine {
namespace {

Camera* CameraOf(const RaycastResult& hit) {
    BaseRaycaster* module = hit.module.get();
    return module != nullptr ? module->eventCamera() : nullptr;
}

}  // namespace

void PointerEventData::SetPointerPress(GameObject* object) {
    // Setting the same object again must not overwrite lastPress: after A, B, B it is still A.
    if (mPointerPress == Weak<GameObject>(object)) return;
    mLastPress = mPointerPress;
    mPointerPress = object;
}

Camera* PointerEventData::enterEventCamera() const { return CameraOf(pointerCurrentRaycast); }
Camera* PointerEventData::pressEventCamera() const { return CameraOf(pointerPressRaycast); }

}  // namespace engine
