// The eases against their closed forms at 0, 0.25, 0.5 and 1, and the stored numbering.
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace engine::testing {
namespace {

// The rows can be checked against each other. An Out ease is its In ease turned round, Out(t) = 1
// - In(1 - t): InBounce gives 0.234375 at 0.5 and OutBounce 0.765625. An InOut ease at 0.25 is
// half its In ease at 0.5, as 0.125 / 2 = 0.0625 for Cubic. Elastic and Back break this second
// rule, because their InOut forms use other constants.
TEST(EaseTest, EachEaseMatchesItsFormulaAtTheQuarterPoints) {
    struct Case {
        Ease ease;
        float at[4];  // at 0, 0.25, 0.5 and 1
    };
    // Worked out from the textbook forms: Back overshoots by 1.70158 (InOut by 1.525 times
    // that), Elastic swings with a period of 0.3 (0.45 for InOut) at full amplitude.
    const Case cases[] = {
        {Ease::Linear, {0.0f, 0.250000f, 0.500000f, 1.000000f}},
        {Ease::InSine, {0.0f, 0.076120f, 0.292893f, 1.000000f}},
        {Ease::OutSine, {0.0f, 0.382683f, 0.707107f, 1.000000f}},
        {Ease::InOutSine, {0.0f, 0.146447f, 0.500000f, 1.000000f}},
        {Ease::InQuad, {0.0f, 0.062500f, 0.250000f, 1.000000f}},
        {Ease::OutQuad, {0.0f, 0.437500f, 0.750000f, 1.000000f}},
        {Ease::InOutQuad, {0.0f, 0.125000f, 0.500000f, 1.000000f}},
        {Ease::InCubic, {0.0f, 0.015625f, 0.125000f, 1.000000f}},
        {Ease::OutCubic, {0.0f, 0.578125f, 0.875000f, 1.000000f}},
        {Ease::InOutCubic, {0.0f, 0.062500f, 0.500000f, 1.000000f}},
        {Ease::InQuart, {0.0f, 0.003906f, 0.062500f, 1.000000f}},
        {Ease::OutQuart, {0.0f, 0.683594f, 0.937500f, 1.000000f}},
        {Ease::InOutQuart, {0.0f, 0.031250f, 0.500000f, 1.000000f}},
        {Ease::InQuint, {0.0f, 0.000977f, 0.031250f, 1.000000f}},
        {Ease::OutQuint, {0.0f, 0.762695f, 0.968750f, 1.000000f}},
        {Ease::InOutQuint, {0.0f, 0.015625f, 0.500000f, 1.000000f}},
        {Ease::InExpo, {0.0f, 0.005524f, 0.031250f, 1.000000f}},
        {Ease::OutExpo, {0.0f, 0.823223f, 0.968750f, 1.000000f}},
        {Ease::InOutExpo, {0.0f, 0.015625f, 0.500000f, 1.000000f}},
        {Ease::InCirc, {0.0f, 0.031754f, 0.133975f, 1.000000f}},
        {Ease::OutCirc, {0.0f, 0.661438f, 0.866025f, 1.000000f}},
        {Ease::InOutCirc, {0.0f, 0.066987f, 0.500000f, 1.000000f}},
        {Ease::InElastic, {0.0f, -0.005524f, -0.015625f, 1.000000f}},
        {Ease::OutElastic, {0.0f, 0.911612f, 1.015625f, 1.000000f}},
        {Ease::InOutElastic, {0.0f, 0.011969f, 0.500000f, 1.000000f}},
        {Ease::InBack, {0.0f, -0.064137f, -0.087698f, 1.000000f}},
        {Ease::OutBack, {0.0f, 0.817410f, 1.087697f, 1.000000f}},
        {Ease::InOutBack, {0.0f, -0.099682f, 0.500000f, 1.000000f}},
        {Ease::InBounce, {0.0f, 0.027344f, 0.234375f, 1.000000f}},
        {Ease::OutBounce, {0.0f, 0.472656f, 0.765625f, 1.000000f}},
        {Ease::InOutBounce, {0.0f, 0.117188f, 0.500000f, 1.000000f}},
    };
    // The order must match Case::at, as one index reads both arrays.
    const float points[] = {0, 0.25f, 0.5f, 1};
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) {
            // The table has six decimals, so the tolerance leaves room for its rounding and for
            // float error. It is still tight enough to demand exact ends: the bare power in InExpo
            // gives 2^-10, about 0.000977, at 0 and would fail.
            EXPECT_NEAR(EaseValue(c.ease, points[i]), c.at[i], 2e-6f)
                << "ease " << static_cast<int>(c.ease) << " at " << points[i];
        }
    }
}

// These numbers are a stored format, so the order of the enumerators must not change. After Linear
// at 1, each family takes three numbers in the order In, Out, InOut: Sine 2 to 4, Quad 5 to 7,
// Cubic 8 to 10. A family inserted before Back would shift 27 and 31 and fail here.
TEST(EaseTest, StoredNumbersNameTheEasesAndUnknownOnesCountAsLinear) {
    EXPECT_EQ(EaseFromNumber(0), Ease::Unset);
    EXPECT_EQ(EaseFromNumber(1), Ease::Linear);
    EXPECT_EQ(EaseFromNumber(2), Ease::InSine);
    EXPECT_EQ(EaseFromNumber(9), Ease::OutCubic);
    EXPECT_EQ(EaseFromNumber(27), Ease::OutBack);
    EXPECT_EQ(EaseFromNumber(31), Ease::InOutBounce);
    // Numbers past either end fall back to Linear, not to Unset, which only 0 yields here.
    EXPECT_EQ(EaseFromNumber(32), Ease::Linear);
    EXPECT_EQ(EaseFromNumber(-1), Ease::Linear);
    // Unset still has a value when evaluated: it returns the time unchanged, as Linear does.
    EXPECT_FLOAT_EQ(EaseValue(Ease::Unset, 0.3f), 0.3f);
}

}  // namespace
}  // namespace engine::testing
