#pragma once

namespace Qolibs {

// The effect-object and afterimage components for the scripts (at the top level: EffectForPost,
// EffectFixSet, EffectForBack, EffectPointSet, RandomShark, AutoRimController with RimFadeData,
// EffectForModelMaterial) and the factory entries of those only templates place. Called once by
// RegisterEffectsLua.
void RegisterEffectObjectsLua();

}  // namespace Qolibs
