/*
 * Turns the root's shortfall from the full width into one factor between 0 and 1, and uses it to
 * blend both the position and the width from their maximum towards their minimum values.
 */
#include "ui/layout/QoHorizontalLayout.h"

#include <algorithm>

#include "core/log/Debuger.h"
#include "engine/assets/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "scene/CameraMgr.h"

namespace Qolibs {

void QoHorizontalLayout::Awake() {
    mRectTransform = gameObject()->GetComponent<engine::RectTransform>();
    engine::GameObject* root = engine::GameObject::Find(CameraMgr::kUIRootName);
    auto* rootRect = root != nullptr ? root->GetComponent<engine::RectTransform>() : nullptr;
    if (rootRect == nullptr || !mRectTransform) {
        Debuger::Warning("QoHorizontalLayout 找不到 [UI_ROOT]");
        return;
    }
    const float d = 1624 - rootRect->rect().width;
    // 290 is 1624 - 1334. A root 1479 wide gives d = 145 and t = 0.5, so m_maxX 100 and m_minX 60
    // place the element at 80. The two clamps keep wider and narrower roots from extrapolating
    // past the given values.
    const float t = std::min(d > 0 ? d / 290 : 0.0f, 1.0f);
    const engine::Vector3 p = transform().position();
    transform().SetPosition({m_maxX - (m_maxX - m_minX) * t, p.y, p.z});
    // Sets the resulting width itself, whatever the anchors are.
    mRectTransform->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal,
                                              m_maxWidth - (m_maxWidth - m_minWidth) * t);
}

const engine::FieldTable<QoHorizontalLayout>& QoHorizontalLayout::Fields() {
    static const auto table = engine::FieldTable<QoHorizontalLayout>()
                                  .Value("m_maxX", &QoHorizontalLayout::m_maxX)
                                  .Value("m_maxWidth", &QoHorizontalLayout::m_maxWidth)
                                  .Value("m_minX", &QoHorizontalLayout::m_minX)
                                  .Value("m_minWidth", &QoHorizontalLayout::m_minWidth);
    return table;
}

}  // namespace Qolibs
