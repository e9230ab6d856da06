#pragma once

namespace Qolibs {

// Registers the interface classes the scripts reach by name. Safe to call more than once.
void RegisterUiLua();
// The radar chart and the mesh effects; RegisterUiLua calls it.
void RegisterMeshEffectsLua();

}  // namespace Qolibs
