#pragma once
// The changes that can move something in the world: a transform's local placement, its parent or
// the transform itself replaced, an object's layer (an interface rectangle's size, anchors and
// pivot are applied through its local placement, so they count too). The collision world and the
// raycasters' screen boxes follow it.
#include "engine/scene/ChangeStamp.h"

namespace engine {

using PlacementStamp = ChangeStamp<struct PlacementChanges>;

}  // namespace engine
