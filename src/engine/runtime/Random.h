#pragma once
// The engine's random source: one xorshift128 stream for the whole game, seedable so that a run
// can be repeated. Main thread only.
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
public:
    static void InitState(int seed);
    // A float between min and max, both ends included.
    static float Range(float min, float max);
    // An integer from min up to but not including max; min when max is not above it.
    static int Range(int min, int max);
    // A uniformly distributed point inside the sphere of radius 1 (surface included).
    static Vector3 insideUnitSphere();
    // A colour of uniform hue, saturation and value in 0..1 (drawn in that order), alpha 1.
    static Color ColorHSV();

private:
    static std::uint32_t Next();
};

}  // namespace engine
