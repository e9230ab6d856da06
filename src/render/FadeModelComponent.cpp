/*
 * Drives a model's transparency from a request down to the material values. A request only picks
 * direction, speed and starting value; LateUpdate then moves the value each frame and writes it
 * through Fade. curState keeps its direction after a fade has ended, which is how a repeated
 * request is recognised and how Init knows what to restore.
 */
#include "render/FadeModelComponent.h"

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {
namespace {
template <class R>
void Append(const std::vector<R*>& renderers, std::vector<std::shared_ptr<engine::Material>>& out) {
    for (R* renderer : renderers) {
        if (!renderer->gameObject()->activeInHierarchy()) continue;
        for (const auto& material : renderer->materials()) {
            if (engine::IsAlive(material)) out.push_back(material);
        }
    }
}
}  // namespace

void FadeModelComponent::CollectMaterials() {
    const auto meshes = gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true);
    // The choice rests on the renderers found, not on the materials gained: if the mesh renderers
    // are all inactive the list stays empty, and the next new fade request searches again.
    if (!meshes.empty()) Append(meshes, materials);
    else Append(gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true), materials);
}

void FadeModelComponent::SetMaterialFade(bool fadeOut) {
    if (curState == (fadeOut ? -1 : 1)) return;
    if (materials.empty()) CollectMaterials();
    if (!materials.empty()) {
        // The fast first speed is used up only once there are materials to fade.
        curSpeed = isFirst ? kFirstSpeed : kSpeed;
        isFirst = false;
    }
    curState = fadeOut ? -1 : 1;
    // A fade starts from its full end, so reversing one halfway makes the value jump.
    transparency = fadeOut ? 1.0f : 0.0f;
}

void FadeModelComponent::Init() {
    isFirst = true;
    materials.clear();
    const int last = curState;
    // Cleared so that the request below is not turned away as a repeat. A last state of 0 leads to
    // a fade in.
    curState = 0;
    SetMaterialFade(last == -1);
}

void FadeModelComponent::Fade() {
    for (const auto& material : materials) {
        if (!engine::IsAlive(material)) continue;
        material->SetFloat(kTransparency, transparency);
        material->SetKeyword(kKeyword, transparency < 1);
    }
}

void FadeModelComponent::LateUpdate() {
    if (curState == 1 && transparency <= 1) {
        // At 0.02 s a frame and speed 1.75 a step is 0.035: 28 steps give 0.98, the 29th gives
        // 1.015, and the test above then ends the fade.
        transparency += engine::Time::deltaTime() * curSpeed;
        Fade();
    } else if (curState == -1 && transparency > 0) {
        transparency -= engine::Time::deltaTime() * curSpeed;
        Fade();
    }
}

const engine::FieldTable<FadeModelComponent>& FadeModelComponent::Fields() {
    using F = FadeModelComponent;
    static const auto table = engine::FieldTable<F>()
                                  .Value("transparency", &F::transparency)
                                  .Value("materials", &F::materials)
                                  .Value("curState", &F::curState)
                                  .Value("curSpeed", &F::curSpeed)
                                  .Value("isFirst", &F::isFirst);
    return table;
}

}  // namespace Qolibs
