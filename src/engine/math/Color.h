#pragma once
// An RGBA colour with channels from 0 to 1 (not clamped: tints may overshoot).
#include <cmath>
#include <glm/vec4.hpp>

namespace engine {

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr glm::vec4 glm() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;
    // Hue, saturation and value from 0 to 1 (a hue of 1 is red again); alpha 1.
    static Color HSVToRGB(float h, float s, float v);
    // Channel by channel, as tints combine.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

inline Color Color::HSVToRGB(float h, float s, float v) {
    const float sector = (h - std::floor(h)) * 6;
    const int i = static_cast<int>(sector) % 6;
    const float f = sector - std::floor(sector);
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}

}  // namespace engine
