#pragma once
// Keeps an element at least m_gap pixels clear of the left (m_layout 1) or the right (m_layout 2)
// screen edge, once, at creation; other layouts do nothing. World units count as screen pixels
// measured from the screen's centre (a screen-overlay canvas at scale 1). A later change of
// screen size does not move the element. Main thread only.
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/RectTransform.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class QoHorizontalAdapt final : public engine::MonoBehaviour {
public:
    float m_gap = 0;
    float m_layout = 0;
    engine::Weak<engine::RectTransform> mRectTransform;

    static const engine::FieldTable<QoHorizontalAdapt>& Fields();

protected:
    void Awake() override;
};

}  // namespace Qolibs
