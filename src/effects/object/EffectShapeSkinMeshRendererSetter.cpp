/*
 * Finds a skinned mesh renderer among the ancestors' subtrees and makes it the emission shape of
 * the particle system on this object. Start does all the work once: it climbs the hierarchy, asks
 * Named about each level, and writes to the shape only after a renderer is found.
 */
#include "effects/object/EffectShapeSkinMeshRendererSetter.h"

#include "engine/assets/FieldTable.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"

namespace Qolibs {
namespace {

// Returns the first renderer whose object name equals the name exactly, or null.
engine::SkinnedMeshRenderer* Named(const engine::Transform& level, const std::string& name) {
    for (auto* renderer : level.gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
        if (renderer->gameObject()->name() == name) return renderer;
    }
    return nullptr;
}

}  // namespace

void EffectShapeSkinMeshRendererSetter::Start() {
    particleSystem = gameObject()->GetComponent<engine::ParticleSystem>();
    engine::SkinnedMeshRenderer* found = nullptr;
    for (engine::Transform* level = transform().parent(); level != nullptr && found == nullptr; level = level->parent()) {
        // With an empty name this search is skipped, and only the root node rule below can give a
        // result.
        if (!skinnedMeshRendererName.empty()) found = Named(*level, skinnedMeshRendererName);
        // Continuing serves two cases: after a find the loop condition ends the climb, and at an
        // ordinary level the climb goes on to the parent.
        if (found != nullptr || level->gameObject()->name() != kRootNode) continue;
        engine::Transform* above = level->parent();
        // A root node at the top of the hierarchy has no parent, so the result stays null and the
        // error below is logged.
        found = above != nullptr ? above->gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>() : nullptr;
        break;
    }
    if (found == nullptr) {
        engine::Debug::LogError(kNotFound);
        return;
    }
    if (!particleSystem) return;
    particleSystem->shape().shapeType = engine::ParticleSystemShapeType::SkinnedMeshRenderer;
    particleSystem->shape().skinnedMeshRenderer = found;
}

const engine::FieldTable<EffectShapeSkinMeshRendererSetter>& EffectShapeSkinMeshRendererSetter::Fields() {
    using T = EffectShapeSkinMeshRendererSetter;
    static const auto table = engine::FieldTable<T>()
                                  .Reference("particleSystem", &T::particleSystem)
                                  .Value("skinnedMeshRendererName", &T::skinnedMeshRendererName);
    return table;
}

}  // namespace Qolibs
