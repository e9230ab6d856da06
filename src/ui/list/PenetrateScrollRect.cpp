/*
 * Awake looks up both scroll views and holds them weakly; each drag handler then asks Ready, so a
 * view destroyed later simply stops the forwarding.
 */
#include "ui/list/PenetrateScrollRect.h"

#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace Qolibs {
namespace {

// Zeroes the delta across the view's scroll axis.
void KeepAxis(const engine::ScrollRect& view, engine::PointerEventData& eventData) {
    // A view that scrolls both ways counts as horizontal.
    if (view.horizontal()) eventData.delta.y = 0;
    else eventData.delta.x = 0;
}

}  // namespace

void PenetrateScrollRect::Awake() {
    mScroll = gameObject()->GetComponent<engine::ScrollRect>();
    if (!mScroll) {
        engine::Debug::LogError("没有获取的Scroll Rect");
        return;
    }
    // The walk starts at the parent, so the component's own view is not taken for the outer one,
    // and it stops at the first match, which is the nearest.
    for (engine::Transform* node = transform().parent(); node != nullptr; node = node->parent()) {
        if (auto* scroll = node->gameObject()->GetComponent<engine::ScrollRect>()) {
            mParentScroll = scroll;
            return;
        }
    }
    engine::Debug::LogError("没有获取父对象的Scroll Rect");
}

void PenetrateScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
    if (Ready()) mParentScroll->OnBeginDrag(eventData);
}

void PenetrateScrollRect::OnDrag(engine::PointerEventData& eventData) {
    if (!Ready()) return;
    KeepAxis(*mScroll, eventData);
    mScroll->OnDrag(eventData);
    KeepAxis(*mParentScroll, eventData);
    mParentScroll->OnDrag(eventData);
}

void PenetrateScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
    if (Ready()) mParentScroll->OnEndDrag(eventData);
}

}  // namespace Qolibs
