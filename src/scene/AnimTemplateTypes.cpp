#include "scene/AnimTemplateTypes.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/assets/ComponentFactory.h"
#include "scene/AnimatBindData.h"
#include "scene/AnimatCall.h"

namespace Qolibs {

void AnimTemplateTypes::Register() {
    engine::Animator::RegisterTemplateType();
    AnimatBindData::RegisterDataType();
    engine::ComponentFactory::Instance().Register<AnimatCall>("AnimatCall");
    engine::Animation::RegisterTemplateType();
    engine::PlayableDirector::RegisterTemplateType();
}

}  // namespace Qolibs
