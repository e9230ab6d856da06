/*
 * Answers whether a widget takes input and holds the graphic that stands for it. Awake finds a
 * graphic on the widget's own object when none is set. IsInteractable caches nothing: it walks
 * from the widget's transform to the root at each call.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/assets/FieldTable.h"

namespace engine {

// The weak handle holds a plain component, so the cast brings the graphic back.
Graphic* Selectable::targetGraphic() const { return dynamic_cast<Graphic*>(mTargetGraphic.get()); }

void Selectable::SetTargetGraphic(Graphic* graphic) { mTargetGraphic = graphic; }

void Selectable::Awake() {
    if (!mTargetGraphic) SetTargetGraphic(gameObject()->GetComponent<Graphic>());
}

bool Selectable::IsInteractable() const {
    if (!mInteractable || !isActiveAndEnabled()) return false;
    for (Transform* t = &transform(); t != nullptr; t = t->parent()) {
        for (CanvasGroup* group : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) continue;
            if (!group->interactable()) return false;
            // This ends the walk at once, so groups listed after it on the same object are not
            // asked either.
            if (group->ignoreParentGroups()) return true;
        }
    }
    return true;
}

const FieldTable<Selectable>& Selectable::Fields() {
    static const auto table = FieldTable<Selectable>()
                                  .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
                                  .Reference("targetGraphic", &Selectable::targetGraphic, &Selectable::SetTargetGraphic);
    return table;
}

}  // namespace engine
