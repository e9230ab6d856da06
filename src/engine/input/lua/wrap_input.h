#pragma once
// Registers the input state for the scripts: "Engine.Input" (reads as the engine's, plus the
// setters whole-client tests drive it with), "Engine.Touch" values, "Engine.Gyroscope", and the
// enums "Engine.KeyCode" and "Engine.TouchPhase". Once per process.
namespace engine {

void RegisterInputLua();

}  // namespace engine
