/*
 * Turns a stored state name into a hash and plays it on the referenced animator when asked.
 */
#include "effects/object/EffectForBack.h"

#include "engine/assets/FieldTable.h"

namespace Qolibs {

void EffectForBack::SetPlayAnimation() {
    if (!ParticleAniamtor || ParticleAniamtionName.empty()) return;
    // The hash is worked out on every call, so a changed name takes effect at the next request.
    ParticleAniamtor->Play(engine::Animator::StringToHash(ParticleAniamtionName));
}

const engine::FieldTable<EffectForBack>& EffectForBack::Fields() {
    static const auto table = engine::FieldTable<EffectForBack>()
                                  .Reference("ParticleAniamtor", &EffectForBack::ParticleAniamtor)
                                  .Value("ParticleAniamtionName", &EffectForBack::ParticleAniamtionName);
    return table;
}

}  // namespace Qolibs
