/*
 * Animates rim lighting on a model through a property block, which overrides shader values per
 * renderer without changing the shared materials. InitSet collects the renderers and passes them
 * with the configured curve, gradient and duration to StartRimEffect, which runs Pulse as a
 * coroutine. Each pulse owns copies of its inputs, but poverVal is read from the component on
 * every step.
 */
#include "effects/rim/EffectForModelMaterial.h"

#include "engine/assets/FieldTable.h"
#include "engine/assets/GradientCodec.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/runtime/Time.h"

namespace Qolibs {

void EffectForModelMaterial::InitSet(engine::GameObject* model) {
    // Forgets the previous model's renderers. A pulse already running has its own list and carries
    // on with it.
    skinRenders.clear();
    if (model != nullptr) {
        for (auto* renderer : model->GetComponentsInChildren<engine::SkinnedMeshRenderer>()) skinRenders.emplace_back(renderer);
    }
    StartRimEffect(rimPowerCurveStart, rimColorStart, effectTimeStart, skinRenders);
}

void EffectForModelMaterial::StartRimEffect(engine::AnimationCurve curve, engine::Gradient gradient, float duration,
                                            std::vector<engine::Weak<engine::SkinnedMeshRenderer>> renderers) {
    // Everything is passed by value and moved on, because the coroutine outlives this call and
    // must not refer to the caller's objects.
    StartCoroutine(Pulse(std::move(curve), std::move(gradient), duration, std::move(renderers)));
}

engine::Routine EffectForModelMaterial::Pulse(engine::AnimationCurve curve, engine::Gradient gradient, float duration,
                                              std::vector<engine::Weak<engine::SkinnedMeshRenderer>> renderers) {
    const double start = engine::Time::time();
    engine::MaterialPropertyBlock block;
    block.SetFloat("_Use_Rim", 1);
    // The first step runs at elapsed 0. A duration of 0 or less skips the loop entirely, so the
    // division below never sees a zero.
    for (double elapsed = 0; elapsed < duration; elapsed = engine::Time::time() - start) {
        // Progress from 0 towards 1: 0.5 s into a 2 s pulse gives 0.25, used for both the gradient
        // and the curve.
        const float u = static_cast<float>(elapsed) / duration;
        block.SetColor("_RimColor", gradient.Evaluate(u));
        block.SetFloat("_RimIntensity", curve.Evaluate(u) * poverVal);
        for (const auto& renderer : renderers) {
            // Renderers destroyed during the pulse are skipped, and the rest go on.
            if (renderer) renderer->SetPropertyBlock(block);
        }
        co_await engine::NextFrame{};
    }
}

const engine::FieldTable<EffectForModelMaterial>& EffectForModelMaterial::Fields() {
    using T = EffectForModelMaterial;
    static const auto table = engine::FieldTable<T>()
                                  .Value("rimPowerCurveStart", &T::rimPowerCurveStart)
                                  .Value("rimColorStart", &T::rimColorStart)
                                  .Value("effectTimeStart", &T::effectTimeStart)
                                  .Value("poverVal", &T::poverVal)
                                  .ReferenceList("skinRenders", &T::skinRenders);
    return table;
}

}  // namespace Qolibs
