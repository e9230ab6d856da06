#pragma once
// An RGBA colour with channels from 0 to 1 (not clamped: tints may overshoot).
#include <glm/vec4.hpp>

namespace engine {

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr glm::vec4 glm() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;
    // Channel by channel, as tints combine.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

}  // namespace engine
