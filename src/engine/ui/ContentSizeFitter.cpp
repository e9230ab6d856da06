#include "engine/ui/ContentSizeFitter.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {
namespace {

using Axis = RectTransform::Axis;

float LayoutProperty(const GameObject& object, Axis axis, float (ILayoutElement::*horizontal)() const,
                     float (ILayoutElement::*vertical)() const) {
    float best = 0;
    int bestPriority = std::numeric_limits<int>::min();
    for (ILayoutElement* element : object.GetComponents<ILayoutElement>()) {
        if (const auto* behaviour = dynamic_cast<const MonoBehaviour*>(element);
            behaviour && !behaviour->isActiveAndEnabled()) {
            continue;
        }
        if (axis == Axis::Horizontal) {
            element->CalculateLayoutInputHorizontal();
        } else {
            element->CalculateLayoutInputVertical();
        }
        const float value = (element->*(axis == Axis::Horizontal ? horizontal : vertical))();
        if (value < 0) continue;
        const int priority = element->layoutPriority();
        if (priority > bestPriority) {
            bestPriority = priority;
            best = value;
        } else if (priority == bestPriority) {
            best = std::max(best, value);
        }
    }
    return best;
}

}  // namespace

float ContentSizeFitter::GetMinSize(const GameObject& object, Axis axis) {
    return LayoutProperty(object, axis, &ILayoutElement::minWidth, &ILayoutElement::minHeight);
}

float ContentSizeFitter::GetPreferredSize(const GameObject& object, Axis axis) {
    return std::max(GetMinSize(object, axis),
                    LayoutProperty(object, axis, &ILayoutElement::preferredWidth, &ILayoutElement::preferredHeight));
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (mHorizontalFit == mode) return;
    mHorizontalFit = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (mVerticalFit == mode) return;
    mVerticalFit = mode;
    SetDirty();
}

void ContentSizeFitter::Fit() {
    auto* rect = gameObject()->AddComponent<RectTransform>();
    for (const auto& [axis, mode] :
         {std::pair{Axis::Horizontal, mHorizontalFit}, std::pair{Axis::Vertical, mVerticalFit}}) {
        if (mode == FitMode::Unconstrained) continue;
        const float size =
            mode == FitMode::MinSize ? GetMinSize(*gameObject(), axis) : GetPreferredSize(*gameObject(), axis);
        rect->SetSizeWithCurrentAnchors(axis, size);
    }
}

void ContentSizeFitter::SetDirty() {
    if (isActiveAndEnabled())
        CanvasUpdateRegistry::Instance().MarkLayoutForRebuild(gameObject()->AddComponent<RectTransform>());
}

}  // namespace engine
