/*
 * Hands each frame's scaled and unscaled time to the TweenManager, which picks between them per
 * tween.
 */
#include "engine/tween/TweenDriver.h"

#include "engine/runtime/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {

void TweenDriver::Update() { TweenManager::Tick(Time::deltaTime(), Time::unscaledDeltaTime()); }

void TweenDriver::OnDestroy() { TweenManager::KillAll(); }

}  // namespace engine
