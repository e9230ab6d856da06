/*
 * Stores the sizes and the priority, and asks for a layout only when one really changes or the
 * element is enabled. Requests go through SetDirty to the canvas update registry, so nothing is
 * laid out inside a setter.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/assets/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutElement::SetLayoutPriority(int value) {
    if (mLayoutPriority == value) return;
    mLayoutPriority = value;
    SetDirty();
}

// The reference names one of the six size members, so their setters share this one compare, store
// and mark. Setting -1 over the initial -1 stops at the comparison.
void LayoutElement::Change(float& field, float value) {
    if (field == value) return;
    field = value;
    SetDirty();
}

void LayoutElement::SetDirty() {
    // An element that is off queues nothing. Its new values stay stored, and OnEnable marks the
    // layout later.
    if (isActiveAndEnabled()) CanvasUpdateRegistry::Instance().MarkLayoutForRebuild(&RectTransform::Of(*gameObject()));
}

const FieldTable<LayoutElement>& LayoutElement::Fields() {
    // Entries go through the setters, so a value written by the table also marks the layout.
    static const auto table = FieldTable<LayoutElement>()
                                  .Property("minWidth", &LayoutElement::minWidth, &LayoutElement::SetMinWidth)
                                  .Property("minHeight", &LayoutElement::minHeight, &LayoutElement::SetMinHeight)
                                  .Property("preferredWidth", &LayoutElement::preferredWidth,
                                            &LayoutElement::SetPreferredWidth)
                                  .Property("preferredHeight", &LayoutElement::preferredHeight,
                                            &LayoutElement::SetPreferredHeight)
                                  .Property("flexibleWidth", &LayoutElement::flexibleWidth,
                                            &LayoutElement::SetFlexibleWidth)
                                  .Property("flexibleHeight", &LayoutElement::flexibleHeight,
                                            &LayoutElement::SetFlexibleHeight)
                                  .Property("layoutPriority", &LayoutElement::layoutPriority,
                                            &LayoutElement::SetLayoutPriority);
    return table;
}

}  // namespace engine
