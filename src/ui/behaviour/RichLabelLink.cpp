/*
 * Resolves a click in steps, each of which can end it: find the label, find the link under the
 * pointer, check for a callback, then convert the point and call.
 */
#include "ui/behaviour/RichLabelLink.h"

#include "core/log/Debuger.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LinkText.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "scene/CameraMgr.h"

namespace Qolibs {

void RichLabelLink::OnPointerClick(engine::PointerEventData& eventData) {
    auto* label = gameObject()->GetComponent<engine::LinkText>();
    if (label == nullptr) {
        Debuger::Warning("RichLabelLink {0} 没有超链接文本", gameObject()->name());
        return;
    }
    const int index = label->FindIntersectingLink(eventData.position, CameraMgr::Ins()->m_uiCamera.get());
    if (index < 0) return;
    // Held by value, so the id and text passed on stay valid even if the callback changes the
    // label.
    const engine::LinkText::LinkInfo link = label->linkInfo()[static_cast<size_t>(index)];
    if (!mLinkEventCall) return;
    // A point that cannot be converted is reported as (0, 0); the callback still runs.
    const engine::Vector2 local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                                      label->rectTransform(), eventData.position, eventData.pressEventCamera())
                                      .value_or(engine::Vector2{});
    mLinkEventCall(eventData.position, local, link.id, link.text);
}

}  // namespace Qolibs
