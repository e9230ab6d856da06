#pragma once
// Opens the 2D physics module (the shared library that alone links Box2D) and makes its world,
// found as every engine module is (native/EngineModule.h). Main thread.
#include <memory>
#include <string>

#include "engine/physics/Physics2DInterface.h"

namespace engine::physics2d {

// A new world under that gravity telling contacts what happens, or nullptr with the reason in
// error when the module cannot be opened or lacks its entry point.
std::unique_ptr<World> OpenWorld(Contacts& contacts, glm::vec2 gravity, std::string& error);

}  // namespace engine::physics2d
