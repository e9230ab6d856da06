#include "scene/SpringBoneSetting.h"

namespace Qolibs {

engine::SpringBone* SpringBoneSetting::ApplyTo(engine::GameObject* gameObj) const {
    if (gameObj == nullptr || gameObj->IsDestroyed()) return nullptr;
    auto* bone = gameObj->AddComponent<engine::SpringBone>();
    if (bone == nullptr) return nullptr;
    bone->m_Root = &gameObj->transform();
    static_cast<engine::SpringBoneSettings&>(*bone) = *this;
    return bone;
}

}  // namespace Qolibs
