#pragma once
// Opens the collision module (the shared library that alone links Bullet) and makes its world.
// The module is looked for beside the executable first, then where the build put it. Main thread.
#include <memory>
#include <string>

#include "engine/physics/CollisionInterface.h"

namespace engine::collision {

// A new world, or nullptr with the reason in error when the module cannot be opened or lacks its
// entry point. The module stays open for the life of the process.
std::unique_ptr<World> OpenWorld(std::string& error);

}  // namespace engine::collision
