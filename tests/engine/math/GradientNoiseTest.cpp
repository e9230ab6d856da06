// The gradient noise field: its value range over a wide stretch of the plane (negative and far
// coordinates included), its smoothness between close samples and across cell borders, its
// lattice points, and that it is a field at all rather than a constant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/GradientNoise.h"

namespace engine {
namespace {

TEST(GradientNoiseTest, StaysWithinZeroToOneAndSpreadsOverTheRange) {
    float low = 1, high = 0;
    for (int i = 0; i < 400; ++i) {
        for (int j = 0; j < 400; ++j) {
            const float x = -300.0f + i * 1.537f, y = -250.0f + j * 1.291f;
            const float value = GradientNoise(x, y);
            ASSERT_GE(value, 0.0f) << x << ", " << y;
            ASSERT_LE(value, 1.0f) << x << ", " << y;
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    EXPECT_LT(low, 0.2f) << "a field, not a constant";
    EXPECT_GT(high, 0.8f);
}

TEST(GradientNoiseTest, CloseSamplesDifferLittleEvenAcrossCellBorders) {
    // The field's slope is bounded (each corner term changes by at most 2 per unit and the blend
    // by at most 1.875): a step of 0.001 moves the value by well under 0.01.
    const float step = 0.001f;
    const float starts[][2] = {{0.2f, 0.7f}, {3.9995f, 5.5f}, {-1.0005f, -7.9995f}, {41.3f, 255.9995f}};
    for (const auto& start : starts) {
        for (int i = 0; i < 2000; ++i) {
            const float x = start[0] + i * step * 0.37f, y = start[1] + i * step * 0.11f;
            const float here = GradientNoise(x, y);
            EXPECT_LT(std::abs(GradientNoise(x + step, y) - here), 0.01f) << x << ", " << y;
            EXPECT_LT(std::abs(GradientNoise(x, y + step) - here), 0.01f) << x << ", " << y;
        }
    }
}

TEST(GradientNoiseTest, LatticePointsAndPointsThatAreNotFiniteReadOneHalf) {
    const float points[][2] = {{0, 0},
                               {1, 0},
                               {5, 9},
                               {-3, 7},
                               {255, 256},
                               {std::numeric_limits<float>::quiet_NaN(), 1},
                               {0.5f, std::numeric_limits<float>::infinity()}};
    for (const auto& p : points) EXPECT_FLOAT_EQ(GradientNoise(p[0], p[1]), 0.5f) << p[0] << ", " << p[1];
    EXPECT_NE(GradientNoise(0.5f, 0.5f), 0.5f) << "between the lattice points the field moves";
}

TEST(GradientNoiseTest, IsTheSameFieldEveryCallAndRepeatsEvery256Units) {
    const float points[][2] = {{0.25f, 0.75f}, {12.6f, -3.2f}, {-100.1f, 40.9f}};
    for (const auto& p : points) {
        EXPECT_FLOAT_EQ(GradientNoise(p[0], p[1]), GradientNoise(p[0], p[1]));
        EXPECT_NEAR(GradientNoise(p[0] + 256, p[1]), GradientNoise(p[0], p[1]), 1e-3f);
        EXPECT_NEAR(GradientNoise(p[0], p[1] - 256), GradientNoise(p[0], p[1]), 1e-3f);
    }
}

}  // namespace
}  // namespace engine
