/*
 * Gives content the group's settings through their setters, so that a changed alpha or
 * ignoreParentGroups marks the subtree for the canvas update just as a call from code does.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/assets/FieldTable.h"

namespace engine {

const FieldTable<CanvasGroup>& CanvasGroup::Fields() {
    static const auto table =
        FieldTable<CanvasGroup>()
            .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
            .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
            .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts)
            .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::SetIgnoreParentGroups);
    return table;
}

}  // namespace engine
