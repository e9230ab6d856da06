#pragma once
// Pulses a rim light over a live model's skinned renderers: InitSet takes every active skinned
// renderer below the model and starts a pulse (StartRimEffect) that, from its first step and
// then every frame for effectTimeStart seconds of scaled game time, writes "_Use_Rim" 1,
// "_RimColor" from the gradient and "_RimIntensity" from the curve times poverVal at the
// normalised time into one property block applied to every renderer; the last values stay.
// Each call runs a pulse of its own; UrgentlyStopBeforeDestory stops them all. Main thread only.
#include <vector>

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/AnimationCurve.h"
#include "engine/runtime/Gradient.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class EffectForModelMaterial final : public engine::MonoBehaviour {
public:
    static const engine::FieldTable<EffectForModelMaterial>& Fields();

    engine::AnimationCurve rimPowerCurveStart;
    engine::Gradient rimColorStart;
    float effectTimeStart = 1;
    float poverVal = 1;
    std::vector<engine::Weak<engine::SkinnedMeshRenderer>> skinRenders;

    void InitSet(engine::GameObject* model);
    void StartRimEffect(engine::AnimationCurve curve, engine::Gradient gradient, float duration,
                        std::vector<engine::Weak<engine::SkinnedMeshRenderer>> renderers);
    void UrgentlyStopBeforeDestory() { StopAllCoroutines(); }

private:
    engine::Routine Pulse(engine::AnimationCurve curve, engine::Gradient gradient, float duration,
                          std::vector<engine::Weak<engine::SkinnedMeshRenderer>> renderers);
};

}  // namespace Qolibs
