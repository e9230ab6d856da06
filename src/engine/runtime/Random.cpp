#include "engine/runtime/Random.h"

#include <array>
#include <cassert>

#include "engine/runtime/MainThread.h"

namespace engine {
namespace {
// The four words of state spread from one seed by the Mersenne twister's initialisation step,
// which keeps neighbouring seeds far apart.
std::array<std::uint32_t, 4> Spread(std::uint32_t seed) {
    std::array<std::uint32_t, 4> words{};
    words[0] = seed;
    for (std::uint32_t i = 1; i < words.size(); ++i) words[i] = 1812433253u * (words[i - 1] ^ (words[i - 1] >> 30)) + i;
    return words;
}

// Unseeded runs still start from a known state.
std::array<std::uint32_t, 4>& state() {
    static std::array<std::uint32_t, 4> words = Spread(0);
    return words;
}

constexpr std::uint32_t kMantissa = 0x7FFFFF;
}  // namespace

void Random::InitState(int seed) {
    assert(MainThread::IsMainThread());
    state() = Spread(static_cast<std::uint32_t>(seed));
}

std::uint32_t Random::Next() {
    assert(MainThread::IsMainThread());
    auto& s = state();
    std::uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}

float Random::Range(float min, float max) {
    // 23 bits over 2^23 - 1 steps reach both 0 and 1 exactly.
    const float r = static_cast<float>(Next() & kMantissa) / static_cast<float>(kMantissa);
    return min * (1 - r) + max * r;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

Vector3 Random::insideUnitSphere() {
    // Rejection from the enclosing cube keeps the distribution uniform; about half the draws pass.
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (Vector3::Dot(p, p) <= 1.0f) return p;
    }
}

Color Random::ColorHSV() {
    const float h = Range(0.0f, 1.0f);
    const float s = Range(0.0f, 1.0f);
    const float v = Range(0.0f, 1.0f);
    return Color::HSVToRGB(h, s, v);
}

}  // namespace engine
