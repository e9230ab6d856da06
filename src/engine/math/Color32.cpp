#include "engine/math/Color32.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::uint8_t Channel(float value) {
    // A NaN channel (a division by zero upstream) would make the conversion undefined.
    if (!(value > 0.0f)) return 0;
    // std::nearbyint follows the default rounding mode: ties to even.
    return static_cast<std::uint8_t>(std::nearbyint(std::min(value, 1.0f) * 255.0f));
}
}  // namespace

Color32 Color32::From(const Color& color) {
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
}

}  // namespace engine
