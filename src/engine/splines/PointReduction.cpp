#include "engine/splines/PointReduction.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace engine {
namespace {

// Distance of p from the line through a and b; from a itself when the two coincide.
float DistanceFromLine(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 line = b - a;
    const float lengthSquared = Vector3::Dot(line, line);
    if (lengthSquared == 0) return (p - a).magnitude();
    return Vector3::Cross(line, p - a).magnitude() / std::sqrt(lengthSquared);
}

}  // namespace

void ReducePoints(const std::vector<Vector3>& points, float tolerance, std::vector<Vector3>& reduced) {
    reduced.clear();
    if (points.size() < 3) {
        reduced.assign(points.begin(), points.end());
        return;
    }
    // An explicit stack of spans instead of recursion: a long stroke must not run out of stack.
    std::vector<bool> keep(points.size(), false);
    keep.front() = keep.back() = true;
    std::vector<std::pair<std::size_t, std::size_t>> spans{{0, points.size() - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        float farthest = 0;
        std::size_t index = first;
        for (std::size_t i = first + 1; i < last; ++i) {
            const float distance = DistanceFromLine(points[i], points[first], points[last]);
            if (distance > farthest) {
                farthest = distance;
                index = i;
            }
        }
        if (farthest > tolerance) {
            keep[index] = true;
            spans.emplace_back(first, index);
            spans.emplace_back(index, last);
        }
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (keep[i]) reduced.push_back(points[i]);
    }
}

}  // namespace engine
