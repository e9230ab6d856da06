/*
 * Blends two end colours into one colour per tube point; a count of zero or less gives an empty
 * list.
 */
#include "tools/painter/TubeGradient.h"

#include <algorithm>
#include <cstdint>

namespace {

std::uint8_t Channel(std::uint8_t start, std::uint8_t end, float t) {
    // The bytes are subtracted as int, so a falling channel works: 200 to 100 at t = 0.5 gives
    // 150.
    return static_cast<std::uint8_t>(static_cast<float>(start) + static_cast<float>(end - start) * t);
}

}  // namespace

std::vector<engine::Color32> TubeGradient(const engine::Color& start, const engine::Color& end, int pointCount) {
    const engine::Color32 from = engine::Color32::From(start);
    const engine::Color32 to = engine::Color32::From(end);
    std::vector<engine::Color32> colors;
    colors.reserve(static_cast<std::size_t>(std::max(pointCount, 0)));
    for (int k = 0; k < pointCount; ++k) {
        // The test avoids dividing by zero for one point; three points get 0, 0.5 and 1.
        const float t = pointCount > 1 ? std::clamp(static_cast<float>(k) / static_cast<float>(pointCount - 1), 0.0f, 1.0f) : 0.0f;
        colors.push_back({Channel(from.r, to.r, t), Channel(from.g, to.g, t), Channel(from.b, to.b, t), Channel(from.a, to.a, t)});
    }
    return colors;
}
