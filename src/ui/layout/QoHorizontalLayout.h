#pragma once
// Fits an element's world x and rectangle width to the width of "[UI_ROOT]", once, at creation:
// the maximum values at a root 1624 wide or wider, the minimum values at 1334 or narrower, and
// linear in between. Without "[UI_ROOT]" it logs a warning and leaves the element alone.
// Main thread only.
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/RectTransform.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class QoHorizontalLayout final : public engine::MonoBehaviour {
public:
    float m_maxX = 0;
    float m_maxWidth = 0;
    float m_minX = 0;
    float m_minWidth = 0;
    engine::Weak<engine::RectTransform> mRectTransform;

    static const engine::FieldTable<QoHorizontalLayout>& Fields();

protected:
    void Awake() override;
};

}  // namespace Qolibs
