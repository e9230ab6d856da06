/*
 * Adds to two separate registries, the data asset types and the component factory, each keyed by
 * name.
 */
#include "scene/AnimTemplateTypes.h"

#include "engine/assets/ComponentFactory.h"
#include "scene/AnimatBindData.h"
#include "scene/AnimatCall.h"

namespace Qolibs {

void AnimTemplateTypes::Register() {
    AnimatBindData::RegisterDataType();
    engine::ComponentFactory::Instance().Register<AnimatCall>("AnimatCall");
}

}  // namespace Qolibs
