/*
 * Marks the vertices of the graphic on the same object dirty at enable and at disable; without a
 * graphic nothing happens.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* BaseMeshEffect::graphic() const { return gameObject()->GetComponent<Graphic>(); }

void BaseMeshEffect::OnEnable() {
    if (Graphic* own = graphic()) own->SetVerticesDirty();
}

void BaseMeshEffect::OnDisable() {
    if (Graphic* own = graphic()) own->SetVerticesDirty();
}

}  // namespace engine
