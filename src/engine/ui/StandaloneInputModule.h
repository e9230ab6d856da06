#pragma once
// Turns the input state into pointer notifications, once a frame, when the current event system
// on its object runs it. The mouse's left button is one pointer and each finger another. For each:
// a press goes down the hierarchy from the hit object to the first press handler (or, when none
// takes it, to the first click handler), which becomes the pressed object; a release tells the
// pressed object, then clicks it only when the pointer is released over that same click handler
// and no drag happened; enter and exit follow the hovered object (exit from the old one up to the
// common parent, enter from there down to the new one); once the pressed pointer has moved the
// event system's drag threshold, the drag handler gets begin drag, a drag each frame it moves and
// end drag at the release, where the object under it gets a drop; the wheel scrolls the scroll
// handler under the pointer. A lifted finger leaves everything it hovered. Main thread only.
#include <map>
#include <vector>

#include "engine/scene/CachedComponent.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class EventSystem;

class StandaloneInputModule final : public MonoBehaviour {
public:
    // Presses within this many unscaled seconds on the same object count as one more click.
    static constexpr double kMultiClickTime = 0.3;

    // The current record of a pointer (-1 the mouse, a finger id a touch), or nullptr.
    const PointerEventData* GetPointerData(int pointerId) const;

    // One frame of input; the event system calls it.
    void Process();

protected:
    void OnDisable() override;

private:
    struct Pointer {
        PointerEventData data;
        std::vector<Weak<GameObject>> hovered;
        bool seen = false;
    };

    void ProcessMouse(EventSystem& system);
    void ProcessTouches(EventSystem& system);
    // Moves the record to the position and finds what is under it.
    void Locate(EventSystem& system, Pointer& pointer, const Vector2& position);
    void ProcessPress(Pointer& pointer, bool pressed, bool released);
    void ProcessDrag(Pointer& pointer, int threshold);
    void ProcessScroll(Pointer& pointer);
    void HandlePointerExitAndEnter(Pointer& pointer, GameObject* entered);

    std::map<int, Pointer> mPointers;
    // Locate's hit list, kept so that a frame's pointer costs no new list; a call made while
    // another holds it (from a handler) makes its own.
    std::vector<RaycastResult> mHits;
    // Asked every frame.
    CachedComponent<EventSystem> mSystem;
};

}  // namespace engine
