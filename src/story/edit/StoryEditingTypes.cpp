/*
 * Makes the story settings asset and its scene holder known to the engine, so that content can
 * name them.
 */
#include "story/edit/StoryEditingTypes.h"

#include "engine/assets/ComponentFactory.h"
#include "story/edit/EStoryEditorSetting.h"

namespace EStory {

void RegisterStoryEditingTypes() {
    EStoryDataSettingSO::RegisterDataType();
    engine::ComponentFactory::Instance().Register<EStoryEditorSetting>("EStoryEditorSetting");
}

}  // namespace EStory
