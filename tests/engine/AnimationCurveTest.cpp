// Curves: Hermite segments shaped by the keys' slopes, the nearest end value outside the keys.
#include <gtest/gtest.h>

#include "engine/runtime/AnimationCurve.h"

namespace engine::testing {
namespace {

TEST(AnimationCurveTest, SegmentsFollowTheKeysSlopesAndHoldTheEndsOutside) {
    // Given out of order: the curve sorts its keys.
    const AnimationCurve curve({{3, -1, 0, 0}, {0, 0, 0, 2}, {2, 1, 0, 0}});
    struct Case {
        float time, value;
    };
    const Case cases[] = {
        {-5, 0},  // before the first key
        {0, 0},
        // 1 s into the 2 s segment from 0 (slope 2) to 1 (slope 0): 0.125 * 2 * 2 + 0.5 * 1.
        {1, 1},
        {2, 1},
        {2.5f, 0},         // flat ends on both sides: half-way between 1 and -1
        {2.25f, 0.6875f},  // smoothstep at 0.25 of the span: 1 - 2 * 0.15625
        {3, -1},
        {9, -1},  // after the last key
    };
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << "at " << c.time;
}

TEST(AnimationCurveTest, TheLinearCurveIsAStraightLineAndAnEmptyOneIsZero) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 1);
    for (float t : {0.0f, 0.1f, 0.3f, 0.75f, 1.0f}) EXPECT_NEAR(line.Evaluate(t), t, 1e-6f);
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(1, 10, 3, 20).Evaluate(2.5f), 17.5f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    EXPECT_FLOAT_EQ(AnimationCurve({{0.5f, 4, 1, 1}}).Evaluate(0.9f), 4);
}

}  // namespace
}  // namespace engine::testing
