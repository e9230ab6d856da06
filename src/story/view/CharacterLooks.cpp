/*
 * Applies brightness or transparency to a whole character by running one small step on each of its
 * materials.
 */
#include "story/view/CharacterLooks.h"

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "scene/ModelMaterials.h"

namespace Qolibs::CharacterLooks {
namespace {
// Both setters come through here, so a null character does nothing and empty entries in a material
// list are skipped.
template <class Step>
void EachMaterial(engine::GameObject* character, Step step) {
    if (character == nullptr) return;
    for (ModelMaterials* looks : character->GetComponentsInChildren<ModelMaterials>()) {
        for (const auto& material : looks->MaterialList) {
            if (material) step(*material);
        }
    }
}
}  // namespace

void SetPower(engine::GameObject* character, float value) {
    EachMaterial(character, [value](engine::Material& m) { m.SetFloat("_Global_Intensity", value); });
}

void SetTransparency(engine::GameObject* character, float value) {
    EachMaterial(character, [value](engine::Material& m) {
        m.SetFloat("_Transparency", value);
        // Switched on every call, so returning to 1 turns the effect off again: 0.5 enables the
        // keyword, 1 disables it.
        m.SetKeyword("_SCREENDOOR_TRANSPARENCY", value < 1);
    });
}

}  // namespace Qolibs::CharacterLooks
