#pragma once
// The timeline player's presence on a scene object: scripts add and remove it, and nothing here
// plays a timeline; templates place it without fields. Main thread only.
#include "engine/scene/MonoBehaviour.h"

namespace engine {

class PlayableDirector final : public MonoBehaviour {};

}  // namespace engine
