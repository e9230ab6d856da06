/*
 * Compares the free space between the element's side and the screen edge with m_gap, and moves the
 * element inwards when there is too little.
 */
#include "ui/layout/QoHorizontalAdapt.h"

#include <cmath>

#include "engine/assets/FieldTable.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

void QoHorizontalAdapt::Awake() {
    mRectTransform = gameObject()->GetComponent<engine::RectTransform>();
    if (!mRectTransform) return;
    const float half = static_cast<float>(engine::Screen::width() / 2);
    const float halfW = mRectTransform->rect().width / 2;
    const engine::Vector3 p = transform().position();
    // At screen width 1920, an element 200 wide at x -900 with a gap of 20 has 960 - 900 - 100 =
    // -40 free, so it moves to -840, which puts its left side at -940, 20 from the edge. The
    // position is taken as the element's middle.
    if (m_layout == 1 && half - std::abs(p.x) - halfW < m_gap) {
        transform().SetPosition({-(half - halfW - m_gap), p.y, p.z});
    } else if (m_layout == 2 && half - transform().position().x - halfW < m_gap) {
        transform().SetPosition({half - halfW - m_gap, p.y, p.z});
    }
}

const engine::FieldTable<QoHorizontalAdapt>& QoHorizontalAdapt::Fields() {
    static const auto table = engine::FieldTable<QoHorizontalAdapt>()
                                  .Value("m_gap", &QoHorizontalAdapt::m_gap)
                                  .Value("m_layout", &QoHorizontalAdapt::m_layout);
    return table;
}

}  // namespace Qolibs
