/*
 * Fills a spring bone's settings from JSON and stamps them onto new components. The constructor
 * starts from the defaults and overwrites just the fields that pass their type check, so a partial
 * asset is still usable. RegisterDataType hooks that constructor into asset loading and has to run
 * before the first such asset is loaded.
 */
#include "scene/SpringBoneSetting.h"

namespace Qolibs {
namespace {

void Read(const nlohmann::json& fields, const char* name, float& value) {
    if (const auto found = fields.find(name); found != fields.end() && found->is_number()) value = found->get<float>();
}

void Read(const nlohmann::json& fields, const char* name, engine::Vector3& value) {
    const auto found = fields.find(name);
    if (found == fields.end() || !found->is_array() || found->size() != 3) return;
    // All three parts are checked before the assignment, so [0, "a", 0] leaves the old vector
    // whole instead of half replaced.
    for (const auto& part : *found) {
        if (!part.is_number()) return;
    }
    value = {(*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>()};
}

}  // namespace

SpringBoneSetting::SpringBoneSetting(std::string name, const nlohmann::json& fields)
    : DataAsset(std::move(name), TypeName, fields) {
    if (!fields.is_object()) return;
    Read(fields, "m_UpdateRate", m_UpdateRate);
    if (const auto mode = fields.find("m_UpdateMode"); mode != fields.end() && mode->is_number_integer()) {
        const int index = mode->get<int>();
        // The range check comes before the cast, so a negative or too large index keeps the
        // default mode.
        if (index >= 0 && index <= static_cast<int>(UpdateMode::UnscaledTime)) m_UpdateMode = static_cast<UpdateMode>(index);
    }
    Read(fields, "m_Damping", m_Damping);
    Read(fields, "m_Elasticity", m_Elasticity);
    Read(fields, "m_Stiffness", m_Stiffness);
    Read(fields, "m_Inert", m_Inert);
    Read(fields, "m_Radius", m_Radius);
    Read(fields, "m_EndLength", m_EndLength);
    Read(fields, "m_EndOffset", m_EndOffset);
    Read(fields, "m_Gravity", m_Gravity);
    Read(fields, "m_Force", m_Force);
}

void SpringBoneSetting::RegisterDataType() {
    engine::DataAsset::RegisterType(TypeName, [](const std::string& name, const nlohmann::json& fields) {
        return std::make_shared<SpringBoneSetting>(name, fields);
    });
}

engine::SpringBone* SpringBoneSetting::ApplyTo(engine::GameObject* gameObj) const {
    if (gameObj == nullptr || gameObj->IsDestroyed()) return nullptr;
    auto* bone = gameObj->AddComponent<engine::SpringBone>();
    if (bone == nullptr) return nullptr;
    bone->m_Root = &gameObj->transform();
    // The casts limit the copy to the settings part, leaving the rest of the component alone. It
    // is a copy by value: a later change to this asset does not reach bones already made.
    static_cast<engine::SpringBoneSettings&>(*bone) = static_cast<const engine::SpringBoneSettings&>(*this);
    return bone;
}

}  // namespace Qolibs
