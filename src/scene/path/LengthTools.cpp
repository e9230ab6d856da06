/*
 * Adds up the straight steps of a point list, in whatever space the points use.
 */
#include "scene/path/LengthTools.h"

namespace PathLibTools {

float LengthTools::GetPathLength(const std::vector<engine::Vector3>& points) {
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i) length += (points[i] - points[i - 1]).magnitude();
    return length;
}

}  // namespace PathLibTools
