/*
 * Keeps one running count that Bump advances and Current reads.
 */
#include "engine/scene/PlacementStamp.h"

namespace engine::PlacementStamp {
namespace {
uint64_t gStamp = 0;
}  // namespace

uint64_t Current() { return gStamp; }

void Bump() { ++gStamp; }

}  // namespace engine::PlacementStamp
