/*
 * Binds two render textures to a material and passes brightness and transparency changes to the
 * object held at a stage position. SetObjectDic has to fill a position before the two setters can
 * reach its object, and OnDestroy empties the table.
 */
#include "story/view/StoryModelComponent.h"

#include "engine/assets/FieldTable.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Debug.h"
#include "engine/text/TextForm.h"
#include "scene/TemplateAssetField.h"
#include "story/view/CharacterLooks.h"

namespace Qolibs {

// The textures are bound only here, so mRT and mAlphaRT must be set first; replacing either later
// needs another call to reach the material. A null material is stored and ends the binding.
void StoryModelComponent::SetMaterial(std::shared_ptr<engine::Material> material) {
    mMaterial = std::move(material);
    if (!mMaterial) return;
    mMaterial->SetTexture("_MainTex", mRT);
    mMaterial->SetTexture("_MaskTex", mAlphaRT);
}

void StoryModelComponent::UpdateModelToPower(int posIndex, float value) {
    engine::Debug::Log(std::to_string(posIndex));
    engine::Debug::Log(engine::TextForm::Of(static_cast<double>(value)));
    CharacterLooks::SetPower(objectDic.Get(posIndex), value);
}

void StoryModelComponent::StartShowFunction(int posIndex, float value) {
    CharacterLooks::SetTransparency(objectDic.Get(posIndex), value);
}

const engine::FieldTable<StoryModelComponent>& StoryModelComponent::Fields() {
    static const auto table = [] {
        engine::FieldTable<StoryModelComponent> fields;
        fields.Reference("mRtCamera", &StoryModelComponent::mRtCamera)
            .Reference("mAlphaCamera", &StoryModelComponent::mAlphaCamera);
        AssetField(fields, "mRT", &StoryModelComponent::mRT);
        AssetField(fields, "mAlphaRT", &StoryModelComponent::mAlphaRT);
        AssetField(fields, "mMaterial", &StoryModelComponent::mMaterial);
        return fields;
    }();
    return table;
}

}  // namespace Qolibs
