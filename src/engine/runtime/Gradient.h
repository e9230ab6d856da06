#pragma once
// A colour gradient over 0..1: colour keys (rgb at a time) and alpha keys (alpha at a time),
// blended linearly between neighbouring keys and holding the end keys' values outside them.
// Without colour keys the colour is white, without alpha keys the alpha is 1. Keys are kept
// sorted by time. Plain data: copy it freely, any thread.
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct GradientColorKey {
    Color color{1, 1, 1, 1};  // alpha unused: the alpha keys carry it
    float time = 0;
    bool operator==(const GradientColorKey&) const = default;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    bool operator==(const GradientAlphaKey&) const = default;
};

class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    Color Evaluate(float time) const;
    const std::vector<GradientColorKey>& colorKeys() const { return mColorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return mAlphaKeys; }

private:
    std::vector<GradientColorKey> mColorKeys;
    std::vector<GradientAlphaKey> mAlphaKeys;
};

}  // namespace engine
