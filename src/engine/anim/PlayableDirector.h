#pragma once
// The timeline player's presence on a scene object: scripts add and remove it, and nothing here
// plays a timeline. Main thread only.
#include "engine/scene/MonoBehaviour.h"

namespace engine {

class PlayableDirector final : public MonoBehaviour {
public:
    // Object templates add "PlayableDirector" with no fields.
    static void RegisterTemplateType();
};

}  // namespace engine
