/*
 * Gives the toast code cached access to a toast's canvas group and rectangle, and one way to stop
 * its animation.
 */
#include "ui/toast/MessageItem.h"

#include "engine/assets/FieldTable.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

engine::CanvasGroup* MessageItem::canvasGroup() {
    // Looked up on first use and again if the held component has gone; the result is null when the
    // object has none.
    if (!mCanvasGroup) mCanvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    return mCanvasGroup.get();
}

engine::RectTransform* MessageItem::rect() {
    if (!mRect) mRect = gameObject()->GetComponent<engine::RectTransform>();
    return mRect.get();
}

engine::Vector3 MessageItem::position() {
    engine::RectTransform* own = rect();
    // Without a rectangle the position is the zero vector.
    if (own == nullptr) return {};
    return {own->anchoredPosition().x, own->anchoredPosition().y, 0};
}

void MessageItem::KillSequence() {
    if (sequence && sequence->IsActive()) sequence->Kill();
    // Forgotten even when no longer active, so the toast does not keep a finished animation alive.
    sequence.reset();
}

const engine::FieldTable<MessageItem>& MessageItem::Fields() {
    static const auto table = engine::FieldTable<MessageItem>()
                                  .Reference("ImgToucher", &MessageItem::ImgToucher)
                                  .Reference("text", &MessageItem::text)
                                  .Reference("image", &MessageItem::image)
                                  .Value("firstFlyPosY", &MessageItem::firstFlyPosY)
                                  .Value("lastFlyPosY", &MessageItem::lastFlyPosY);
    return table;
}

}  // namespace Qolibs
