#pragma once
// A count of the changes that can move something in the world: a transform's local placement,
// its parent or the transform itself replaced, an object's layer. Views that mirror the scene
// (the collision world) keep the count they last brought themselves in line at and skip the walk
// over their objects while it stands. The count only grows. Main thread only, like the scene.
#include <cstdint>

namespace engine::PlacementStamp {

uint64_t Current();
void Bump();

}  // namespace engine::PlacementStamp
