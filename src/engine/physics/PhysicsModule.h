#pragma once
// Opens one of the engine's physics modules (the shared libraries that alone link a physics
// library) and makes its world. A module is looked for beside the executable first, then where the
// build put it; it stays open for the life of the process. Main thread.
#include <memory>
#include <string>
#include <utility>

#include "engine/native/DeferredLibrary.h"

namespace engine {

// The module whose build path is built, opened beside the executable when a file of its name is
// there, else at built.
DeferredLibrary OpenPhysicsModule(const char* built);

// The module's entry point called entry, or nullptr with the reason in error when the module could
// not be opened or lacks it.
void* PhysicsModuleEntry(const DeferredLibrary& module, const char* built, const char* entry, std::string& error);

// A new world from the module's entry point Create, made with those arguments; nullptr with the
// reason in error.
template <class World, class Create, class... Args>
std::unique_ptr<World> NewModuleWorld(const DeferredLibrary& module, const char* built, const char* entry,
                                      std::string& error, Args&&... args) {
    auto* create = reinterpret_cast<Create*>(PhysicsModuleEntry(module, built, entry, error));
    return create != nullptr ? std::unique_ptr<World>(create(std::forward<Args>(args)...)) : nullptr;
}

}  // namespace engine
