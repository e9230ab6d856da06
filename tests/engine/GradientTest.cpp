// Gradients: linear blending between colour keys and, separately, alpha keys, end keys held
// outside them, keys sorted, the defaults without keys, and the template field's round trip with
// values of the wrong shape refused.
#include <gtest/gtest.h>

#include "engine/assets/GradientCodec.h"
#include "engine/runtime/Gradient.h"

namespace engine {
namespace {

void ExpectColor(const Color& actual, const Color& expected, float time) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << "at " << time;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << "at " << time;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << "at " << time;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << "at " << time;
}

TEST(GradientTest, BlendsColourAndAlphaKeysApartAndHoldsTheEnds) {
    // Given out of order: the keys are sorted by time.
    const Gradient gradient({{{0, 0, 1, 1}, 1.0f}, {{1, 0, 0, 1}, 0.0f}, {{0, 1, 0, 1}, 0.5f}},
                            {{0.0f, 0.2f}, {1.0f, 0.6f}});
    const struct {
        float time;
        Color expected;
    } cases[] = {
        {-1.0f, {1, 0, 0, 0}},      // before every key: the first colour, the first alpha
        {0.0f, {1, 0, 0, 0}},
        {0.25f, {0.5f, 0.5f, 0, 0.125f}},
        {0.4f, {0.2f, 0.8f, 0, 0.5f}},
        {0.5f, {0, 1, 0, 0.75f}},
        {0.75f, {0, 0.5f, 0.5f, 1}},
        {2.0f, {0, 0, 1, 1}},       // after every key: the last of each
    };
    for (const auto& c : cases) ExpectColor(gradient.Evaluate(c.time), c.expected, c.time);
}

TEST(GradientTest, WithoutKeysIsOpaqueWhiteAndOneKeyIsConstant) {
    ExpectColor(Gradient().Evaluate(0.3f), {1, 1, 1, 1}, 0.3f);
    const Gradient single({{{0.2f, 0.4f, 0.6f, 1}, 0.7f}}, {{0.5f, 0.1f}});
    for (const float time : {0.0f, 0.7f, 1.0f}) ExpectColor(single.Evaluate(time), {0.2f, 0.4f, 0.6f, 0.5f}, time);
}

TEST(GradientTest, TemplateFieldRoundTripsAndRefusesWrongShapes) {
    const Gradient gradient({{{1, 0, 0, 1}, 0.0f}, {{0, 0, 1, 1}, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    const auto read = FieldCodec<Gradient>::Read(FieldCodec<Gradient>::Write(gradient));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->colorKeys(), gradient.colorKeys());
    EXPECT_EQ(read->alphaKeys(), gradient.alphaKeys());

    const auto onlyAlpha = FieldCodec<Gradient>::Read(nlohmann::json::parse(R"({"alphaKeys": [[0.5, 0]]})"));
    ASSERT_TRUE(onlyAlpha.has_value());
    EXPECT_TRUE(onlyAlpha->colorKeys().empty());
    EXPECT_FLOAT_EQ(onlyAlpha->Evaluate(0.5f).a, 0.5f);

    for (const char* wrong : {R"([1, 2])", R"({"colorKeys": [[1, 0, 0]]})", R"({"alphaKeys": [[0.5]]})",
                              R"({"colorKeys": [[[1, 0, 0, 1], "late"]]})", R"({"alphaKeys": 3})"}) {
        EXPECT_FALSE(FieldCodec<Gradient>::Read(nlohmann::json::parse(wrong)).has_value()) << wrong;
    }
}

}  // namespace
}  // namespace engine
