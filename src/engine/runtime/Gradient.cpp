/*
 * Colour and alpha are evaluated separately: each finds the key at or before the time and a
 * fraction towards the next, then blends the two. The constructor's sort comes first because the
 * search is binary.
 */
#include "engine/runtime/Gradient.h"

#include <algorithm>

namespace engine {
namespace {

template <class Key>
void SortByTime(std::vector<Key>& keys) {
    // Stable, so keys sharing a time keep the order they were given in, which decides the colour
    // on either side of a hard step.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The two keys around the time and the fraction of the way from the first to the second; both
// the same end key outside the keys.
template <class Key>
std::pair<const Key*, float> Around(const std::vector<Key>& keys, float time) {
    if (time <= keys.front().time) return {&keys.front(), 0.0f};
    if (time >= keys.back().time) return {&keys.back(), 0.0f};
    // Here the time lies strictly between the first and last keys, so the search returns neither
    // begin nor end and next - 1 is valid.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    const Key& a = *(next - 1);
    const float span = next->time - a.time;
    // Keys at 0.2 and 0.6 with time 0.3 give the first key and 0.1 / 0.4 = 0.25.
    return {&a, span > 0 ? (time - a.time) / span : 1.0f};
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
    : mColorKeys(std::move(colorKeys)), mAlphaKeys(std::move(alphaKeys)) {
    SortByTime(mColorKeys);
    SortByTime(mAlphaKeys);
}

Color Gradient::Evaluate(float time) const {
    Color out{1, 1, 1, 1};
    if (!mColorKeys.empty()) {
        const auto [a, t] = Around(mColorKeys, time);
        const Color& from = a->color;
        // The last key comes back with t = 0 and has no neighbour, so a + 1 is touched only when t
        // is above 0.
        const Color& to = t > 0 ? (a + 1)->color : from;
        out.r = Lerp(from.r, to.r, t);
        out.g = Lerp(from.g, to.g, t);
        out.b = Lerp(from.b, to.b, t);
    }
    if (!mAlphaKeys.empty()) {
        const auto [a, t] = Around(mAlphaKeys, time);
        out.a = t > 0 ? Lerp(a->alpha, (a + 1)->alpha, t) : a->alpha;
    }
    return out;
}

}  // namespace engine
