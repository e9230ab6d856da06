#include "scene/anim/AnimPreview.h"

#include "engine/assets/ComponentFactory.h"

namespace Qolibs {

void AnimPreview::RegisterTemplateType() {
    engine::ComponentFactory::Instance().Register(
        "AnimPreview", [](engine::GameObject& target, const nlohmann::json&) { target.AddComponent<AnimPreview>(); });
}

}  // namespace Qolibs
