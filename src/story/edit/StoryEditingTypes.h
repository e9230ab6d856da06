#pragma once

namespace EStory {

// Registers what content places for the authoring tools: the settings asset's data type and
// the settings holder's factory entry. Called once from the library's registration.
void RegisterStoryEditingTypes();

}  // namespace EStory
