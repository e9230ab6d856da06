#pragma once
// Moves its element with the pointer and, with isHasLimit, keeps it on screen: an element whose
// world position leaves the screen (seen by the registry's UI camera; without one the world x
// and y are taken as the screen point, as for an overlay canvas) jumps back to where the press
// began. While dragging, mLazyDragcall runs at most once per mLazyTime seconds of scaled time,
// the first time one interval after the drag began. The arithmetic takes screen pixels and the
// parent's units as one, as under a screen-space canvas at scale 1. Main thread only.
#include <functional>

#include "engine/math/Vector2.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Routine.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class DragUI final : public engine::MonoBehaviour,
                     public engine::IDragHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<DragUI>& Fields();
    void SetLazyDragCall(std::function<void()> call, float seconds);
    // Whether the element was off screen and has been put back.
    bool CheckIsLimit();
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    engine::Vector2 offsetPos;
    engine::Vector2 tempPos;
    bool isHasLimit = true;
    bool mIsLazying = false;
    std::function<void()> mLazyDragcall;
    float mLazyTime = 1;

private:
    engine::Routine LazyCall();
};

}  // namespace Qolibs
