/*
 * Drops frozen copies of a moving character along its path. Start gathers the sources, Update
 * decides by distance and then by time whether this frame leaves anything, and LeaveAfterimage
 * builds one scene object per live source. That object receives its own mesh, material and end
 * time, so it later fades and goes away without calling back here. lastPos and lastTime carry the
 * state from frame to frame.
 */
#include "render/GhostShadow.h"

#include "engine/assets/FieldTable.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "render/GhostShadowParticle.h"

namespace Qolibs {

namespace {
// Within 1e-5 of the last place counts as standing still (the squared distance, as floats hold it).
constexpr float kStillSquared = 9.9999994e-11f;
}  // namespace

void GhostShadow::Start() {
    meshRender.clear();
    for (auto* renderer : gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
        meshRender.emplace_back(renderer);
    }
    ghostShader = engine::Shader::Find(kShader);
}

void GhostShadow::Update() {
    const engine::Vector3 position = transform().position();
    const engine::Vector3 moved = position - lastPos;
    // Returning before lastPos is stored lets a slow drift add up: near the origin, steps of 4e-6
    // pass on the third frame, at 1.2e-5.
    if (engine::Vector3::Dot(moved, moved) < kStillSquared) return;
    lastPos = position;
    const auto now = static_cast<float>(engine::Time::time());
    if (meshRender.empty() || now < lastTime + Interval) return;
    lastTime = now;
    for (const auto& renderer : meshRender) {
        if (engine::SkinnedMeshRenderer* source = renderer.get()) LeaveAfterimage(*source, now);
    }
}

void GhostShadow::LeaveAfterimage(engine::SkinnedMeshRenderer& source, float now) const {
    auto baked = std::make_shared<engine::Mesh>(source.gameObject()->name());
    source.BakeMesh(*baked);
    auto* ghost = engine::GameObject::Create("GhostShadow");
    ghost->SetHideFlags(engine::HideFlags::HideAndDontSave);
    auto* particle = ghost->AddComponent<GhostShadowParticle>();
    // The fade divides the time left by Duration, so both values must agree: made at time 5 with
    // Duration 2, the end is 7, and at time 6 the factor is (7 - 6) / 2 = 0.5.
    particle->Duration = Duration;
    particle->DeleteTime = now + Duration;
    ghost->AddComponent<engine::MeshFilter>()->SetSharedMesh(baked);
    auto* renderer = ghost->AddComponent<engine::MeshRenderer>();
    std::shared_ptr<engine::Material> copy;
    // Without a source material, copy stays null; the particle accepts that and still removes the
    // object on time.
    if (const auto material = source.material()) {
        copy = engine::Material::CopyOf(*material);
        copy->SetHideFlags(engine::HideFlags::HideAndDontSave);
        copy->SetShader(ghostShader);
        copy->SetFloat("_RimIntensity", Intension);
        copy->SetColor("_RimColor", GhostColor);
        renderer->SetMaterials({copy});
    }
    particle->Own(baked, copy);
    particle->MeshRen = renderer;
    ghost->transform().SetLocalScale(source.transform().localScale());
    ghost->transform().SetPosition(source.transform().position());
    ghost->transform().SetRotation(source.transform().rotation());
}

const engine::FieldTable<GhostShadow>& GhostShadow::Fields() {
    using G = GhostShadow;
    // Built once, on the first call; run-time state such as lastPos is left out.
    static const auto table = engine::FieldTable<G>()
                                  .Value("Duration", &G::Duration)
                                  .Value("Interval", &G::Interval)
                                  .Value("GhostColor", &G::GhostColor)
                                  .Value("Intension", &G::Intension);
    return table;
}

}  // namespace Qolibs
