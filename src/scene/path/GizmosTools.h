#pragma once
// Debug lines of paths. The player draws nothing: each line is recorded as a segment, so that
// tests can read what an editor would have drawn. Main thread only.
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"

namespace PathLibTools {

class GizmosTools {
public:
    using Segment = std::pair<engine::Vector3, engine::Vector3>;

    // A line between consecutive points.
    static void DrawStraight(const std::vector<engine::Vector3>& points);
    // Lines between consecutive points of SubdivisionCurved(points).
    static void DrawCurved(const std::vector<engine::Vector3>& points);
    // The points padded with a copy of the first in front and of the last behind (m = n + 2),
    // sampled as one uniform Catmull-Rom spline at m x 10 + 1 even parameters.
    static std::vector<engine::Vector3> SubdivisionCurved(const std::vector<engine::Vector3>& points);

    static const std::vector<Segment>& Segments();
    static void ClearSegments();
};

}  // namespace PathLibTools
