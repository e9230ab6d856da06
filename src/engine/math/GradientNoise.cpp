#include "engine/math/GradientNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// A fixed shuffle of 0..255 (a small linear congruential stream drives a Fisher-Yates pass), so
// that the lattice's gradients look random and never change between runs.
constexpr std::array<std::uint8_t, 256> MakePermutation() {
    std::array<std::uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) table[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        const auto j = static_cast<std::size_t>((state >> 8) % static_cast<std::uint32_t>(i + 1));
        const std::uint8_t held = table[static_cast<std::size_t>(i)];
        table[static_cast<std::size_t>(i)] = table[j];
        table[j] = held;
    }
    return table;
}

constexpr std::array<std::uint8_t, 256> kPermutation = MakePermutation();

int Hash(int x, int y) {
    return kPermutation[static_cast<std::size_t>((kPermutation[static_cast<std::size_t>(x & 255)] + y) & 255)];
}

// The dot product of the lattice point's gradient with the offset from it. The eight gradients
// (the axes and the diagonals) keep the field within [-1, 1].
float Corner(int hash, float dx, float dy) {
    switch (hash & 7) {
        case 0: return dx + dy;
        case 1: return dx - dy;
        case 2: return -dx + dy;
        case 3: return -dx - dy;
        case 4: return dx;
        case 5: return -dx;
        case 6: return dy;
        default: return -dy;
    }
}

float Blend(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float GradientNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const float cellX = std::floor(x);
    const float cellY = std::floor(y);
    const int x0 = static_cast<int>(std::fmod(cellX, 256.0f)) & 255;
    const int y0 = static_cast<int>(std::fmod(cellY, 256.0f)) & 255;
    const int x1 = (x0 + 1) & 255;
    const int y1 = (y0 + 1) & 255;
    const float dx = x - cellX;
    const float dy = y - cellY;
    const float u = Blend(dx);
    const float v = Blend(dy);
    const float bottom = Lerp(Corner(Hash(x0, y0), dx, dy), Corner(Hash(x1, y0), dx - 1, dy), u);
    const float top = Lerp(Corner(Hash(x0, y1), dx, dy - 1), Corner(Hash(x1, y1), dx - 1, dy - 1), u);
    return std::clamp((Lerp(bottom, top, v) + 1) * 0.5f, 0.0f, 1.0f);
}

}  // namespace engine
