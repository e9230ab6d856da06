#pragma once
// The length of a polyline. Stateless.
#include <vector>

#include "engine/math/Vector3.h"

namespace PathLibTools {

class LengthTools {
public:
    // The sum of the distances between consecutive points; 0 for fewer than two.
    static float GetPathLength(const std::vector<engine::Vector3>& points);
};

}  // namespace PathLibTools
