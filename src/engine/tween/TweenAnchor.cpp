/*
 * Kills whatever tweens the manager still advances when the anchor is destroyed.
 */
#include "engine/tween/TweenAnchor.h"

#include "engine/tween/TweenManager.h"

namespace engine {

void TweenAnchor::OnDestroy() { TweenManager::KillAll(); }

}  // namespace engine
