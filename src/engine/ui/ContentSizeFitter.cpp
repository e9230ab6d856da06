/*
 * Resizes a rectangle from the answers of the layout elements beside it. A changed mode, enabling
 * or a changed rectangle queues the rectangle with CanvasUpdateRegistry, whose layout step later
 * calls Fit. For each constrained axis Fit has the live elements calculate, reduces their answers
 * to one number by priority, and sets that size. The static size queries run the same calculation
 * without resizing anything.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/assets/FieldTable.h"

namespace engine {
namespace {

using Axis = RectTransform::Axis;

std::vector<ILayoutElement*> LiveElements(const GameObject& object) {
    std::vector<ILayoutElement*> elements;
    for (ILayoutElement* element : object.GetComponents<ILayoutElement>()) {
        // An element that is no MonoBehaviour has no enabled state to check, so it counts as live.
        const auto* behaviour = dynamic_cast<const MonoBehaviour*>(element);
        if (behaviour == nullptr || behaviour->isActiveAndEnabled()) elements.push_back(element);
    }
    return elements;
}

// The elements work out their sizes once per question.
std::vector<ILayoutElement*> Calculated(const GameObject& object, Axis axis) {
    auto elements = LiveElements(object);
    for (ILayoutElement* element : elements) {
        if (axis == Axis::Horizontal) {
            element->CalculateLayoutInputHorizontal();
        } else {
            element->CalculateLayoutInputVertical();
        }
    }
    return elements;
}

float LayoutProperty(const std::vector<ILayoutElement*>& elements, Axis axis,
                     float (ILayoutElement::*horizontal)() const, float (ILayoutElement::*vertical)() const) {
    // With 40 and 60 at priority 0 the result is 60; adding 30 at priority 1 makes it 30, since
    // priority outranks size. A -1 at priority 2 changes nothing, as it is skipped before its
    // priority is read.
    float best = 0;
    int bestPriority = std::numeric_limits<int>::min();
    for (ILayoutElement* element : elements) {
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

float Min(const std::vector<ILayoutElement*>& elements, Axis axis) {
    return LayoutProperty(elements, axis, &ILayoutElement::minWidth, &ILayoutElement::minHeight);
}

}  // namespace

float ContentSizeFitter::GetMinSize(const GameObject& object, Axis axis) { return Min(Calculated(object, axis), axis); }

float ContentSizeFitter::GetPreferredSize(const GameObject& object, Axis axis) {
    const auto elements = Calculated(object, axis);
    // One calculation serves both reductions. A minimum of 50 with a preferred size of 30 gives
    // 50.
    return std::max(Min(elements, axis),
                    LayoutProperty(elements, axis, &ILayoutElement::preferredWidth, &ILayoutElement::preferredHeight));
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
    RectTransform* rect = &RectTransform::Of(*gameObject());
    // Horizontal goes first: the vertical elements calculate after the new width is set, so a
    // height that depends on the width sees the final one.
    for (const auto& [axis, mode] :
         {std::pair{Axis::Horizontal, mHorizontalFit}, std::pair{Axis::Vertical, mVerticalFit}}) {
        if (mode == FitMode::Unconstrained) continue;
        const float size =
            mode == FitMode::MinSize ? GetMinSize(*gameObject(), axis) : GetPreferredSize(*gameObject(), axis);
        rect->SetSizeWithCurrentAnchors(axis, size);
    }
}

void ContentSizeFitter::SetDirty() {
    // A mode changed while disabled queues nothing; OnEnable marks the rectangle later. Marks
    // raised by Fit's own resizing are dropped by the registry during its layout step, so a fit
    // does not queue itself again.
    if (isActiveAndEnabled()) CanvasUpdateRegistry::Instance().MarkLayoutForRebuild(&RectTransform::Of(*gameObject()));
}

const FieldTable<ContentSizeFitter>& ContentSizeFitter::Fields() {
    static const auto table =
        FieldTable<ContentSizeFitter>()
            .Property("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::SetHorizontalFit)
            .Property("verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::SetVerticalFit);
    return table;
}

}  // namespace engine
