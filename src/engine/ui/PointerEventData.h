#pragma once
// What a pointer notification carries: where the pointer is and was pressed, what it hit, and the
// objects the input module follows from press to release (pressed, dragged, hovered). Values are
// plain fields; scene objects are held weakly and read as nullptr once destroyed, since a record
// lives from one press to its release and the objects may go in between. The input module owns
// the records. Main thread only.
#include "engine/math/Vector2.h"
#include "engine/scene/Weak.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;
class GameObject;

class PointerEventData final : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    // The mouse's buttons count down from -1 (left); a touch uses its finger id.
    int pointerId = -1;
    InputButton button = InputButton::Left;
    // Pixels from the bottom-left of the screen.
    Vector2 position;
    // The move since the last frame.
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // A press and release on the same handler counts as a click while this is set; a drag
    // clears it.
    bool eligibleForClick = false;
    // Clicks in quick succession; time of the last one, in unscaled seconds.
    int clickCount = 0;
    float clickTime = 0;
    bool dragging = false;
    // Off: a drag begins at the first move instead of past the event system's threshold.
    bool useDragThreshold = true;

    // The object the pointer is over.
    GameObject* pointerEnter() const { return mPointerEnter.get(); }
    void SetPointerEnter(GameObject* object) { mPointerEnter = object; }
    // The object that took the press. Changing it remembers the previous one as lastPress.
    GameObject* pointerPress() const { return mPointerPress.get(); }
    void SetPointerPress(GameObject* object);
    GameObject* lastPress() const { return mLastPress.get(); }
    // The object hit by the press, whether or not it handles presses.
    GameObject* rawPointerPress() const { return mRawPointerPress.get(); }
    void SetRawPointerPress(GameObject* object) { mRawPointerPress = object; }
    // The object that receives the drag notifications.
    GameObject* pointerDrag() const { return mPointerDrag.get(); }
    void SetPointerDrag(GameObject* object) { mPointerDrag = object; }

    // The cameras of the raycasters behind the current and the press hit; nullptr for an overlay
    // or when there is no hit.
    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;

private:
    Weak<GameObject> mPointerEnter;
    Weak<GameObject> mPointerPress;
    Weak<GameObject> mLastPress;
    Weak<GameObject> mRawPointerPress;
    Weak<GameObject> mPointerDrag;
};

}  // namespace engine
