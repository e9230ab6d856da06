#pragma once
// Lets a scroll view nested in another pass drags on: the inner view takes the drag along its
// own axis, the nearest ancestor scroll view along its own, each with the other axis of the
// delta zeroed. Without an own scroll view or a scroll view above, the problem is logged once at
// creation and the component passes nothing. Main thread only.
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/ScrollRect.h"

namespace Qolibs {

class PenetrateScrollRect final : public engine::MonoBehaviour,
                                  public engine::IBeginDragHandler,
                                  public engine::IDragHandler,
                                  public engine::IEndDragHandler {
public:
    engine::Weak<engine::ScrollRect> mParentScroll;
    engine::Weak<engine::ScrollRect> mScroll;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void Awake() override;

private:
    bool Ready() const { return mScroll && mParentScroll; }
};

}  // namespace Qolibs
