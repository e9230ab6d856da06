// The random source: repeatable under a seed, floats within both ends, integers below the top,
// colours of drawn hue, saturation and value; and the HSV conversion itself.
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Random.h"

namespace engine::testing {
namespace {

// Seeds the shared random source and compares what it draws, then checks the HSV conversion
// against a table of known colours. Every draw moves the one shared state on, so each test that
// draws sets the seed first, and one extra draw would shift all later ones. Draws seeds and
// collects in a single call, which lets two calls be compared directly.
std::vector<float> Draws(int seed, int count) {
    Random::InitState(seed);
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(Random::Range(0.0f, 1.0f));
    return values;
}

TEST(RandomTest, ASeedRepeatsItsDrawsAndAnotherSeedGivesOthers) {
    EXPECT_EQ(Draws(42, 20), Draws(42, 20));
    EXPECT_NE(Draws(42, 20), Draws(43, 20));
    const std::vector<float> draws = Draws(7, 20);
    // Catches a source that is stuck on a few values, while leaving room for a chance repeat among
    // the 20.
    EXPECT_GT(std::set<float>(draws.begin(), draws.end()).size(), 15u);
}

TEST(RandomTest, FloatsStayWithinBothEndsWhicheverWayRoundTheyAreGiven) {
    Random::InitState(1);
    // Each starts beyond the opposite end of the range, so the first draw replaces both.
    float low = 10;
    float high = -10;
    for (int i = 0; i < 10000; ++i) {
        const float value = Random::Range(-3.0f, 5.0f);
        low = std::min(low, value);
        high = std::max(high, value);
        const float reversed = Random::Range(5.0f, -3.0f);
        ASSERT_GE(reversed, -3.0f);
        ASSERT_LE(reversed, 5.0f);
    }
    EXPECT_GE(low, -3.0f);
    EXPECT_LE(high, 5.0f);
    EXPECT_LT(low, -2.99f);  // the draws reach out to the ends
    EXPECT_GT(high, 4.99f);
    EXPECT_FLOAT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, IntegersCoverTheRangeWithoutItsTop) {
    Random::InitState(5);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(Random::Range(-2, 2));
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
    // An empty or reversed integer range answers its first bound. Unlike the float version, it
    // does not take the ends in either order.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 1), 4);
}

TEST(RandomTest, PointsInTheUnitSphereFillItAndFollowTheSeed) {
    Random::InitState(11);
    int outerHalf = 0;
    Vector3 sum;
    const int count = 4000;
    for (int i = 0; i < count; ++i) {
        const Vector3 p = Random::insideUnitSphere();
        ASSERT_LE(p.magnitude(), 1.0f + 1e-6f);
        // Uniform in volume: 7/8 of the points lie beyond half the radius.
        if (p.magnitude() > 0.5f) ++outerHalf;
        sum += p;
    }
    // Drawing the radius evenly would put only half the points out there. With 4000 points the
    // share scatters by about 0.005, well inside the tolerance.
    EXPECT_NEAR(static_cast<float>(outerHalf) / count, 0.875f, 0.03f);
    // A mean close to the centre shows that the points favour no direction.
    EXPECT_LT((sum / static_cast<float>(count)).magnitude(), 0.05f);
    Random::InitState(11);
    const Vector3 first = Random::insideUnitSphere();
    Random::InitState(11);
    EXPECT_EQ(Random::insideUnitSphere(), first);
}

TEST(RandomTest, HsvColoursAreTheColoursOfThreeDrawnComponents) {
    Random::InitState(11);
    // Separate declarators are evaluated from left to right. Written as arguments of one call, the
    // three draws could happen in any order and swap the components.
    const float h = Random::Range(0.0f, 1.0f), sat = Random::Range(0.0f, 1.0f), v = Random::Range(0.0f, 1.0f);
    Random::InitState(11);
    EXPECT_EQ(Random::ColorHSV(), Color::HSVToRGB(h, sat, v));
    for (int i = 0; i < 200; ++i) {
        const Color c = Random::ColorHSV();
        for (float channel : {c.r, c.g, c.b}) {
            EXPECT_GE(channel, 0);
            EXPECT_LE(channel, 1);
        }
        EXPECT_EQ(c.a, 1);
    }
}

// The hue runs from 0 to 1 through six sectors, and 1 is red again like 0. Zero saturation gives
// grey at the given value. Hue 0.75 is sector position 4.5, halfway from blue to magenta: at
// saturation 0.5 and value 1 the channels lie between 0.5 and 1, so red is 0.75.
TEST(ColorTest, HsvToRgbTurnsTheHueThroughEverySector) {
    struct Case {
        float h, s, v;
        Color expected;
    } cases[] = {
        {0, 1, 1, {1, 0, 0, 1}},          {1.0f / 6, 1, 1, {1, 1, 0, 1}}, {2.0f / 6, 1, 1, {0, 1, 0, 1}},
        {0.5f, 1, 1, {0, 1, 1, 1}},       {4.0f / 6, 1, 1, {0, 0, 1, 1}}, {5.0f / 6, 1, 1, {1, 0, 1, 1}},
        {1, 1, 1, {1, 0, 0, 1}},          {0.25f, 0, 0.5f, {0.5f, 0.5f, 0.5f, 1}},
        {1.0f / 12, 1, 1, {1, 0.5f, 0, 1}}, {0.75f, 0.5f, 1, {0.75f, 0.5f, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.h << " " << c.s << " " << c.v);
        const Color got = Color::HSVToRGB(c.h, c.s, c.v);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
        EXPECT_NEAR(got.g, c.expected.g, 1e-5f);
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
        EXPECT_EQ(got.a, 1);
    }
}

}  // namespace
}  // namespace engine::testing
