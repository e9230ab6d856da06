#include "scene/AnimTemplateTypes.h"

#include "engine/assets/ComponentFactory.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/scene/GameObject.h"
#include "scene/AnimatCall.h"
#include "scene/AnimatCtrl.h"
#include "scene/ModelAnimatAttr.h"
#include "scene/anim/AnimPreview.h"
#include "scene/anim/TimeLineController.h"

namespace Qolibs {

void AnimTemplateTypes::Register() {
    AnimatBindData::RegisterDataType();
    auto& factory = engine::ComponentFactory::Instance();
    factory.Register("AnimatCtrl", [](engine::GameObject& target, const nlohmann::json& fields) {
        auto* ctrl = target.AddComponent<AnimatCtrl>();
        if (!ctrl) return;
        ctrl->m_animatorController = engine::TemplateAssets::Field<engine::RuntimeAnimatorController>(fields, "m_animatorController");
        ctrl->m_bindData = engine::TemplateAssets::Field<AnimatBindData>(fields, "m_bindData");
    });
    factory.Register("AnimatCall", [](engine::GameObject& target, const nlohmann::json&) { target.AddComponent<AnimatCall>(); });
    factory.Register("ModelAnimatAttr", [](engine::GameObject& target, const nlohmann::json& fields) {
        auto* attr = target.AddComponent<ModelAnimatAttr>();
        if (!attr) return;
        attr->m_jumpTime = fields.value("m_jumpTime", 0.0f);
        attr->m_distFromTarget = fields.value("m_distFromTarget", 0.0f);
    });
    // The timeline helpers.
    TimeLineController::RegisterTemplateType();
    AnimPreview::RegisterTemplateType();
}

}  // namespace Qolibs
