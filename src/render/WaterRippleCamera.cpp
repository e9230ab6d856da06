/*
 * Sets up the ripple texture and the cameras on enabling, passes the ripple view to the water
 * material each frame, and undoes the set-up on disabling. The texture and the saved depth mode
 * are the state carried between these steps. OnEnable and OnDisable must alternate, since each
 * saves or restores what the other relies on.
 */
#include "render/WaterRippleCamera.h"

#include "engine/assets/FieldTable.h"
#include "engine/assets/ParticleSystem.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Qolibs {

void WaterRippleCamera::OnEnable() {
    if (engine::GameObject* go = rippleCamGo.get()) go->SetActive(true);
    // The camera is pointed at the texture only when one is made. OnDisable clears the pointer, so
    // each later enabling makes a new texture and points the camera again.
    if (renderTexture == nullptr) {
        renderTexture =
            std::make_shared<engine::RenderTexture>(kTextureSide, kTextureSide, 0, engine::RenderTextureFormat::ARGB32);
        // Content may leave the ripple camera unset: the texture is made all the same.
        if (engine::Camera* camera = rippleCam.get()) camera->SetTargetTexture(renderTexture);
    }
    SetActiveDepthTextureMode(true);
}

void WaterRippleCamera::SetActiveDepthTextureMode(bool isActive) {
    engine::Camera* camera = sceneCamera.get();
    if (camera == nullptr) return;
    if (isActive) {
        // The current mode must be saved before it is replaced. A second call with true, without
        // one with false between, would save Depth itself and lose the scene's own mode.
        depthTextureMode = camera->depthTextureMode();
        camera->SetDepthTextureMode(engine::DepthTextureMode::Depth);
    } else {
        camera->SetDepthTextureMode(depthTextureMode);
    }
}

void WaterRippleCamera::Update() {
    engine::Camera* camera = rippleCam.get();
    engine::GameObject* bait = baitGo.get();
    engine::ParticleSystem* particles = rippleParticleSystem.get();
    // Camera, bait and particles are all required: without any one of them neither the material
    // nor the particles are updated. The water plane is optional, and without it the particles
    // still follow the bait.
    if (camera == nullptr || bait == nullptr || particles == nullptr) return;
    if (engine::Renderer* plane = waterPlaneMesh.get()) {
        if (const auto material = plane->sharedMaterial()) {
            const engine::Vector3 at = camera->transform().position();
            material->SetVector("_CamPosition", engine::Vector4(at.x, at.y, at.z, 0));
            material->SetFloat("_OrthographicCamSize", camera->orthographicSize());
            material->SetTexture("_RenderTexture", renderTexture);
        }
    }
    particles->transform().SetPosition(bait->transform().position());
}

void WaterRippleCamera::OnDisable() {
    if (engine::GameObject* go = rippleCamGo.get()) go->SetActive(false);
    if (renderTexture != nullptr) {
        // Destroyed explicitly before the pointer is dropped, because the ripple camera was given
        // the same texture and other holders may remain.
        renderTexture->Destroy();
        renderTexture = nullptr;
    }
    SetActiveDepthTextureMode(false);
}

const engine::FieldTable<WaterRippleCamera>& WaterRippleCamera::Fields() {
    using W = WaterRippleCamera;
    // Lists the scene references only; renderTexture and depthTextureMode are run-time state and
    // have no entry.
    static const auto table = engine::FieldTable<W>()
                                  .Reference("waterPlaneMesh", &W::waterPlaneMesh)
                                  .Reference("sceneCamera", &W::sceneCamera)
                                  .Reference("rippleCamGo", &W::rippleCamGo)
                                  .Reference("rippleCam", &W::rippleCam)
                                  .Reference("waterPlane", &W::waterPlane)
                                  .Reference("rippleParticleSystem", &W::rippleParticleSystem)
                                  .Reference("baitGo", &W::baitGo);
    return table;
}

}  // namespace Qolibs
