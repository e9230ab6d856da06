#pragma once
// One afterimage that GhostShadow leaves: a hidden scene object of its own with the baked mesh and
// a material copy. Each frame until DeleteTime (scaled game time) it fades "_RimColor"'s alpha by
// (DeleteTime - now) / Duration of what the previous frame left, so the fade compounds; on the
// first frame past DeleteTime its object is destroyed. The baked mesh and the material copy belong
// to it and are destroyed with it. Made at run time only. Main thread only.
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
class MeshRenderer;
}

namespace Qolibs {

class GhostShadowParticle final : public engine::MonoBehaviour {
public:
    float Duration = 0;
    float DeleteTime = 0;
    engine::Weak<engine::MeshRenderer> MeshRen;

    // The assets made for this afterimage, destroyed with it.
    void Own(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Mesh> mMesh;
    std::shared_ptr<engine::Material> mMaterial;
};

}  // namespace Qolibs
