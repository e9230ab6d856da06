#pragma once
// The base of the components that reshape their graphic's mesh: the graphic on the same object
// rebuilds when the effect is enabled or disabled, so that the effect shows or goes at once.
// Graphic calls ModifyMesh on every effect of its object, so an effect leaves the mesh alone
// while it is not active and enabled. Main thread only.
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/IMeshModifier.h"

namespace engine {

class Graphic;

class BaseMeshEffect : public MonoBehaviour, public IMeshModifier {
protected:
    // The graphic on the same object, or null.
    Graphic* graphic() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
