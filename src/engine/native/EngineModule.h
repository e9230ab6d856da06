#pragma once
// Opens one of the engine's modules: the shared libraries of ours that alone link a library most
// runs never call (the collision module Bullet, the 2D physics module Box2D, the navigation module
// Recast and Detour), opened on their first use instead of linked. A module is looked for beside
// the executable first, then where the build put it; it stays open for the life of the process.
// Main thread.
#include <memory>
#include <string>
#include <utility>

#include "engine/native/DeferredLibrary.h"

namespace engine {

// The module whose build path is built, opened beside the executable when a file of its name is
// there, else at built.
DeferredLibrary OpenEngineModule(const char* built);

// The module's entry point called entry, or nullptr with the reason in error when the module could
// not be opened or lacks it.
void* EngineModuleEntry(const DeferredLibrary& module, const char* built, const char* entry, std::string& error);

// A new object from the module's entry point Create, made with those arguments; nullptr with the
// reason in error.
template <class Object, class Create, class... Args>
std::unique_ptr<Object> NewFromEngineModule(const DeferredLibrary& module, const char* built, const char* entry,
                                            std::string& error, Args&&... args) {
    auto* create = reinterpret_cast<Create*>(EngineModuleEntry(module, built, entry, error));
    return create != nullptr ? std::unique_ptr<Object>(create(std::forward<Args>(args)...)) : nullptr;
}

}  // namespace engine
