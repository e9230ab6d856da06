#include "scene/SpringBoneSetting.h"

namespace Qolibs {
namespace {

void Read(const nlohmann::json& fields, const char* name, float& value) {
    if (const auto found = fields.find(name); found != fields.end() && found->is_number()) value = found->get<float>();
}

void Read(const nlohmann::json& fields, const char* name, engine::Vector3& value) {
    const auto found = fields.find(name);
    if (found == fields.end() || !found->is_array() || found->size() != 3) return;
    for (const auto& part : *found) {
        if (!part.is_number()) return;
    }
    value = {(*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>()};
}

}  // namespace

SpringBoneSetting SpringBoneSetting::FromFields(const nlohmann::json& fields) {
    SpringBoneSetting setting;
    if (!fields.is_object()) return setting;
    Read(fields, "m_UpdateRate", setting.m_UpdateRate);
    if (const auto mode = fields.find("m_UpdateMode"); mode != fields.end() && mode->is_number_integer()) {
        const int index = mode->get<int>();
        if (index >= 0 && index <= static_cast<int>(UpdateMode::UnscaledTime)) setting.m_UpdateMode = static_cast<UpdateMode>(index);
    }
    Read(fields, "m_Damping", setting.m_Damping);
    Read(fields, "m_Elasticity", setting.m_Elasticity);
    Read(fields, "m_Stiffness", setting.m_Stiffness);
    Read(fields, "m_Inert", setting.m_Inert);
    Read(fields, "m_Radius", setting.m_Radius);
    Read(fields, "m_EndLength", setting.m_EndLength);
    Read(fields, "m_EndOffset", setting.m_EndOffset);
    Read(fields, "m_Gravity", setting.m_Gravity);
    Read(fields, "m_Force", setting.m_Force);
    return setting;
}

engine::SpringBone* SpringBoneSetting::ApplyTo(engine::GameObject* gameObj) const {
    if (gameObj == nullptr || gameObj->IsDestroyed()) return nullptr;
    auto* bone = gameObj->AddComponent<engine::SpringBone>();
    if (bone == nullptr) return nullptr;
    bone->m_Root = &gameObj->transform();
    static_cast<engine::SpringBoneSettings&>(*bone) = *this;
    return bone;
}

}  // namespace Qolibs
