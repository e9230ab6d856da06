/*
 * Runs the life of a single afterimage: Own takes over its assets, Update fades it until its time
 * is up, and OnDestroy frees what Own was given.
 */
#include "render/GhostShadowParticle.h"

#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {

void GhostShadowParticle::Own(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
    mMesh = std::move(mesh);
    mMaterial = std::move(material);
}

void GhostShadowParticle::Update() {
    const auto now = static_cast<float>(engine::Time::time());
    // Tested before the renderer is looked up, so an afterimage that has lost its renderer or
    // material still ends.
    if (now > DeleteTime) {
        engine::Object::Destroy(gameObject());
        return;
    }
    engine::MeshRenderer* renderer = MeshRen.get();
    const auto material = renderer != nullptr ? renderer->sharedMaterial() : nullptr;
    if (material == nullptr) return;
    engine::Color rim = material->GetColor("_RimColor").value_or(engine::Color{1, 1, 1, 1});
    // A zero life would divide 0 by 0; such an afterimage is gone on its next frame anyway.
    rim.a *= Duration > 0 ? (DeleteTime - now) / Duration : 0;
    material->SetColor("_RimColor", rim);
}

void GhostShadowParticle::OnDestroy() {
    // Either pointer may be null, as when the source renderer had no material to copy.
    if (mMesh) mMesh->Destroy();
    if (mMaterial) mMaterial->Destroy();
}

}  // namespace Qolibs
