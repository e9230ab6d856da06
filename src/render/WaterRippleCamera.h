#pragma once
// A top-down ripple camera over a water plane: the ripple camera renders a particle system that
// follows a bait object into a 512 × 512 texture, and the water plane's material reads that
// texture with the ripple camera's position and orthographic size. Enabled, it activates the
// ripple camera's object, makes the texture when it has none (pointing the ripple camera at it
// when there is one) and switches the scene camera to depth mode, saving its mode; disabled, it
// deactivates the object, releases and forgets the texture and restores the saved mode.
// Main thread only.
#include <memory>

#include "engine/render/Camera.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Renderer;
class RenderTexture;
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class WaterRippleCamera final : public engine::MonoBehaviour {
public:
    static constexpr int kTextureSide = 512;

    engine::Weak<engine::Renderer> waterPlaneMesh;
    engine::DepthTextureMode depthTextureMode = engine::DepthTextureMode::None;
    engine::Weak<engine::Camera> sceneCamera;
    engine::Weak<engine::GameObject> rippleCamGo;
    engine::Weak<engine::Camera> rippleCam;
    engine::Weak<engine::GameObject> waterPlane;
    engine::Weak<engine::ParticleSystem> rippleParticleSystem;
    std::shared_ptr<engine::RenderTexture> renderTexture;
    engine::Weak<engine::GameObject> baitGo;

    static const engine::FieldTable<WaterRippleCamera>& Fields();

    void SetActiveDepthTextureMode(bool isActive);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace Qolibs
