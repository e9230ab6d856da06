#pragma once
// Registers the maths values the scripts handle: "Engine.Vector2", "Engine.Vector3" and
// "Engine.Quaternion", each made by calling the class with its components and read and written
// by component. Once per process.
namespace engine {

void RegisterMathLua();

}  // namespace engine
