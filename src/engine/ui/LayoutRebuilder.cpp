/*
 * Calls Fit on each enabled size fitter of the rectangle's object before returning, and leaves
 * disabled ones alone.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"

namespace engine {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    for (ContentSizeFitter* fitter : rect.gameObject()->GetComponents<ContentSizeFitter>()) {
        if (fitter->enabled()) fitter->Fit();
    }
}

}  // namespace engine
