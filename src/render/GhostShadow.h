#pragma once
// Leaves fading afterimages of a moving character. At start it takes every active skinned mesh
// renderer below its object and the shader "VornekFX/Character/GhostShadow". Each frame the object
// has moved (more than 1e-5 from where it last was), and at least Interval seconds of game time
// after the last afterimages, every renderer leaves one: a hidden, never-saved scene object with a
// GhostShadowParticle living Duration seconds, the renderer's pose baked into a mesh, and a copy of
// the renderer's material switched to the ghost shader with "_RimIntensity" := Intension and
// "_RimColor" := GhostColor, placed at the renderer's world position and rotation with its local
// scale. Afterimages outlive their source. Main thread only.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class GhostShadow final : public engine::MonoBehaviour {
public:
    static constexpr const char* kShader = "VornekFX/Character/GhostShadow";

    float Duration = 2;
    float Interval = 0.1f;
    engine::Color GhostColor{1, 1, 0, 1};
    float Intension = 1;
    std::vector<engine::Weak<engine::SkinnedMeshRenderer>> meshRender;
    std::shared_ptr<engine::Shader> ghostShader;
    float lastTime = 0;
    engine::Vector3 lastPos;

    static const engine::FieldTable<GhostShadow>& Fields();

protected:
    void Start() override;
    void Update() override;

private:
    void LeaveAfterimage(engine::SkinnedMeshRenderer& source, float now) const;
};

}  // namespace Qolibs
