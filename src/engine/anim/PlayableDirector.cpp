/*
 * Registers a factory entry that adds a plain PlayableDirector to the target object and ignores
 * the JSON it is handed.
 */
#include "engine/anim/PlayableDirector.h"

#include "engine/assets/ComponentFactory.h"
#include "engine/scene/GameObject.h"

namespace engine {

void PlayableDirector::RegisterTemplateType() {
    ComponentFactory::Instance().Register("PlayableDirector",
                                          [](GameObject& target, const nlohmann::json&) { target.AddComponent<PlayableDirector>(); });
}

}  // namespace engine
