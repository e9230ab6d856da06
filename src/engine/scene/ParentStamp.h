#pragma once
// Re-parentings anywhere in the scene. What a component finds on its object's parents (a
// collider's body) can only change when a parent changes or such a component comes or goes; a
// cache of it keeps this count and looks again once it moved.
#include "engine/scene/ChangeStamp.h"

namespace engine {

using ParentStamp = ChangeStamp<struct ParentChanges>;

}  // namespace engine
