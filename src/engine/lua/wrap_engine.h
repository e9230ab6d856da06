#pragma once
// The engine services the scripts reach under "Engine": tweens and sequences as "Engine.Tween",
// the random source as "Engine.Random". Each registers once, whoever asks first.
namespace engine {

void RegisterTweenLua();
void RegisterRandomLua();

}  // namespace engine
