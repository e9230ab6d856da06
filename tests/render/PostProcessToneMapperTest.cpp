// The tone curve: the numbers the post-process chain's construction values give (worked out apart
// in double precision), continuity at the splits, the white point, and the edge settings.
#include <gtest/gtest.h>

#include <cmath>

#include "render/PostProcessToneMapper.h"

namespace Qolibs {
namespace {

using Segment = PostProcessToneMapper::CurveSegment;

// Checks a tone curve built from user settings in three parts, toe, linear and shoulder, together
// with the packed values the mapper hands out. The curve takes a raw input, multiplies it by the
// inverse white point and picks a segment by comparing the result with the two splits, so splits
// and segments work in normalised units while the white point is in raw ones. The helper fixes the
// chain's settings and leaves open the two that have an edge case at 0.
PostProcessToneMapper ChainCurve(float shoulderAngle = 0.2f, float toeLength = 0.2f) {
    PostProcessToneMapper mapper;
    mapper.CreateCurveFromUser(0.088f, toeLength, 3.2f, 0.15f, shoulderAngle);
    return mapper;
}

TEST(PostProcessToneMapperTest, TheChainsValuesGiveItsWhitePointSplitsAndNormalisation) {
    const PostProcessToneMapper mapper = ChainCurve();
    const auto& curve = mapper.fullCurve();
    EXPECT_NEAR(curve.m_W, 9.198387, 1e-4);
    EXPECT_NEAR(curve.m_invW, 1 / 9.198387, 1e-6);
    // The splits are stored divided by the white point: 0.0108715 × 9.198387 is 0.1 in raw input.
    EXPECT_NEAR(curve.m_x0, 0.0108715, 1e-6);
    EXPECT_NEAR(curve.m_x1, 0.0948514, 1e-6);
    for (const Segment* segment : {&curve.m_segment1, &curve.m_segment2, &curve.m_segment3}) {
        // The sign is dropped because the scales agree in size but need not agree in sign.
        EXPECT_NEAR(std::abs(segment->m_scaleY), 0.7575758, 1e-5) << "every segment is scaled by 1 / e";
    }
    EXPECT_NEAR(curve.Eval(curve.m_W), 1, 1e-5) << "the white point maps to 1";

    const engine::Vector4 split = mapper.ToneSplitParam();
    EXPECT_FLOAT_EQ(split.x, curve.m_x0);
    EXPECT_FLOAT_EQ(split.y, curve.m_x1);
    EXPECT_FLOAT_EQ(split.z, curve.m_invW);
    EXPECT_FLOAT_EQ(split.w, 0);
    // Pairs each segment with the values the mapper reports for it. The rows hold references into
    // the mapper's curve, so they are valid while the mapper lives. A scale-offset vector is
    // packed as offset x, offset y, scale x, scale y, so its z is the x scale, which is -1 for the
    // shoulder.
    const struct {
        engine::Vector4 scaleOffset;
        float lnA;
        float B;
        const Segment& segment;
    } shown[] = {{mapper.ToeScaleOffset(), mapper.ToeLnA(), mapper.ToeB(), curve.m_segment1},
                 {mapper.LinearScaleOffset(), mapper.LinearLnA(), mapper.LinearB(), curve.m_segment2},
                 {mapper.ShoulderScaleOffset(), mapper.ShoulderLnA(), mapper.ShoulderB(), curve.m_segment3}};
    for (const auto& s : shown) {
        EXPECT_EQ(s.scaleOffset, engine::Vector4(s.segment.m_offsetX, s.segment.m_offsetY, s.segment.m_scaleX, s.segment.m_scaleY));
        EXPECT_FLOAT_EQ(s.lnA, s.segment.m_lnA);
        EXPECT_FLOAT_EQ(s.B, s.segment.m_B);
    }
    EXPECT_FLOAT_EQ(mapper.LinearB(), 1);
    EXPECT_FLOAT_EQ(mapper.ShoulderScaleOffset().z, -1);
}

TEST(PostProcessToneMapperTest, TheCurveIsContinuousAtBothSplits) {
    for (const float angle : {0.0f, 0.2f, 1.0f}) {
        SCOPED_TRACE(angle);
        const PostProcessToneMapper mapper = ChainCurve(angle);
        const auto& curve = mapper.fullCurve();
        // Both neighbours are evaluated at the split itself, without going through the curve's own
        // choice. The split is already normalised, so it goes to the segments as it is.
        EXPECT_NEAR(curve.m_segment1.Eval(curve.m_x0), curve.m_segment2.Eval(curve.m_x0), 1e-5);
        EXPECT_NEAR(curve.m_segment2.Eval(curve.m_x1), curve.m_segment3.Eval(curve.m_x1), 1e-5);
        float last = -1;
        // Steps through raw inputs up to the white point in 64ths. The first comparison is against
        // -1, so a start at 0 passes.
        for (float x = 0; x <= curve.m_W; x += curve.m_W / 64) {
            const float y = curve.Eval(x);
            EXPECT_GE(y, last) << "rising at " << x;
            last = y;
        }
    }
}

// A toe length of 0 puts the first split at 0. The toe needs a normalised input below that split,
// which no input from 0 upwards has, so even x = 0 goes to the linear part. The loop repeats the
// remaining choice by hand and compares the results.
TEST(PostProcessToneMapperTest, WithoutToeLengthTheToeIsNeverSelected) {
    const PostProcessToneMapper mapper = ChainCurve(0.2f, 0);
    const auto& curve = mapper.fullCurve();
    EXPECT_EQ(curve.m_x0, 0);
    for (const float x : {0.0f, 0.0001f, 0.5f, 3.0f, curve.m_W}) {
        const float normX = x * curve.m_invW;
        const Segment& expected = normX < curve.m_x1 ? curve.m_segment2 : curve.m_segment3;
        EXPECT_FLOAT_EQ(curve.Eval(x), expected.Eval(normX)) << x;
        EXPECT_TRUE(std::isfinite(curve.Eval(x))) << x;
    }
}

TEST(PostProcessToneMapperTest, WithoutShoulderAngleTheShoulderEndsAtOneOne) {
    // An angle of 0 gives no overshoot, so the shoulder's offset sits exactly at 1 and the curve
    // reaches 1 at the white point within a tighter tolerance than with the chain's angle.
    const PostProcessToneMapper mapper = ChainCurve(0);
    const auto& curve = mapper.fullCurve();
    EXPECT_FLOAT_EQ(curve.m_segment3.m_offsetX, 1) << "no overshoot";
    EXPECT_NEAR(curve.m_segment3.Eval(1), 1, 1e-6);
    EXPECT_NEAR(curve.Eval(curve.m_W), 1, 1e-6);
    EXPECT_FLOAT_EQ(mapper.directParams().m_overshootX, 0);
}

TEST(PostProcessToneMapperTest, TheSolversPassThroughTheirPoints) {
    float m = 0;
    float b = 0;
    // With equal x the slope would divide by zero, so 1 is used and the line goes through the
    // first point: 0.5 − 0.3 = 0.2. The second y, 0.9, plays no part in the result.
    PostProcessToneMapper::SolveSlopeIntercept(m, b, 0.3f, 0.5f, 0.3f, 0.9f);
    EXPECT_FLOAT_EQ(m, 1) << "equal x gives slope 1";
    EXPECT_FLOAT_EQ(b, 0.2f);
    // The regular case: slope (8 − 2) / (3 − 1) = 3, intercept 2 − 3 × 1 = -1.
    PostProcessToneMapper::SolveSlopeIntercept(m, b, 1, 2, 3, 8);
    EXPECT_FLOAT_EQ(m, 3);
    EXPECT_FLOAT_EQ(b, -1);

    float lnA = 0;
    float B = 0;
    // Solves y = exp(lnA) × x^B for a given point and slope. B is slope × x / y = 0.75 × 0.2 / 0.1
    // = 1.5, and lnA then follows from the point.
    PostProcessToneMapper::SolveAB(lnA, B, 0.2f, 0.1f, 0.75f);
    EXPECT_FLOAT_EQ(B, 1.5f);
    EXPECT_NEAR(std::exp(lnA) * std::pow(0.2f, B), 0.1f, 1e-6) << "through the point";
    EXPECT_NEAR(B * 0.1f / 0.2f, 0.75f, 1e-6) << "with that slope";
}

TEST(PostProcessToneMapperTest, TheRecordsStartAndResetAtTheirStatedValues) {
    PostProcessToneMapper::FullCurve curve;
    // Fields of the curve and of a nested segment are both changed, so the checks show that Reset
    // reaches into the segments too.
    curve.m_W = 7;
    curve.m_segment2.m_B = 3;
    curve.Reset();
    EXPECT_EQ(curve.m_x0, 0.25f);
    EXPECT_EQ(curve.m_y1, 0.75f);
    EXPECT_EQ(curve.m_W, 1);
    EXPECT_EQ(curve.m_segment2.m_B, 1);
    PostProcessToneMapper::CurveParamUser user;
    EXPECT_EQ(user.m_toeLength, 0.5f);
    EXPECT_EQ(user.m_shoulderLength, 0.5f);
    PostProcessToneMapper::CurveParamsDirect direct;
    direct.m_overshootY = 4;
    direct.Reset();
    EXPECT_EQ(direct.m_overshootY, 0);
    EXPECT_EQ(direct.m_W, 1);
    Segment segment{1, 2, 3, 4, 5, 6};
    segment.Reset();
    EXPECT_EQ(segment.Eval(0.5f), 0.5f) << "the reset segment is the identity";
    EXPECT_EQ(segment.Eval(-1), 0) << "nothing below its start";

    PostProcessToneMapper mapper;
    // Stores the settings without building a curve, so the white point stays at its initial 1. A
    // caller who wants the curve to follow has to use CreateCurveFromUser, as ChainCurve does.
    mapper.SetUserParams(0.1f, 0.2f, 0.3f, 0.4f, 0.5f);
    EXPECT_EQ(mapper.userParams().m_shoulderAngle, 0.5f);
    EXPECT_EQ(mapper.fullCurve().m_W, 1) << "storing the values builds nothing";
}

}  // namespace
}  // namespace Qolibs
