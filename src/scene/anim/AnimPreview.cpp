/*
 * Binds each reference of the preview component to a text name in one field table, so the names
 * here and the members must be kept in step.
 */
#include "scene/anim/AnimPreview.h"

#include "engine/assets/FieldTable.h"

namespace Qolibs {

const engine::FieldTable<AnimPreview>& AnimPreview::Fields() {
    // Built on the first call and shared by all later ones, which receive the same object by
    // reference.
    static const auto table = engine::FieldTable<AnimPreview>()
                                  .Reference("Model", &AnimPreview::Model)
                                  .Reference("WeaponLeft", &AnimPreview::WeaponLeft)
                                  .Reference("WeaponRight", &AnimPreview::WeaponRight)
                                  .Reference("WeaponRoot", &AnimPreview::WeaponRoot)
                                  .ReferenceList("EffectList", &AnimPreview::EffectList)
                                  .Reference("warCamera", &AnimPreview::warCamera)
                                  .Reference("skillCamera", &AnimPreview::skillCamera);
    return table;
}

}  // namespace Qolibs
