#pragma once
// Ramer-Douglas-Peucker reduction of a polyline: keeps the first and last points and, between
// two kept points, the point farthest from the line through them while that distance is above
// the tolerance. The result replaces `reduced` (its storage is reused); fewer than three points
// come back as they are. Any thread.
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

void ReducePoints(const std::vector<Vector3>& points, float tolerance, std::vector<Vector3>& reduced);

}  // namespace engine
