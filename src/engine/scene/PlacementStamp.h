#pragma once
// A count of the changes that can move something in the world: a transform's local placement,
// its parent or the transform itself replaced, an object's layer (an interface rectangle's size,
// anchors and pivot are applied through its local placement, so they count too). Views that
// mirror the scene (the collision world, the raycasters' screen boxes) keep the count they last
// brought themselves in line at and skip the walk over their objects while it stands. The count only grows. Main thread only, like the scene.
#include <cstdint>

namespace engine::PlacementStamp {

uint64_t Current();
void Bump();

}  // namespace engine::PlacementStamp
