/*
 * Turns five user parameters into a three-part power curve in two stages. CalcDirectFromUser
 * clamps the parameters and places the split points, white point and overshoot; CreateCurve then
 * fits the segments so that they meet with equal slope and rescales them in y. Each stage reads
 * what the one before it stored, so a changed parameter reaches the curve only after both have
 * run. The shader accessors merely repack the finished segments.
 */
#include "render/PostProcessToneMapper.h"

#include <algorithm>
#include <cmath>

namespace Qolibs {
namespace {
constexpr float kSmallest = 0.00001f;

float Saturate(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

float PostProcessToneMapper::CurveSegment::Eval(float x) const {
    const float x0 = (x - m_offsetX) * m_scaleX;
    // The logarithm needs a positive input, so anything at or below the segment's origin counts as
    // 0.
    const float y0 = x0 > 0 ? std::exp(m_lnA + m_B * std::log(x0)) : 0.0f;
    return y0 * m_scaleY + m_offsetY;
}

float PostProcessToneMapper::FullCurve::Eval(float x) const {
    const float normX = x * m_invW;
    const CurveSegment& segment = normX < m_x0 ? m_segment1 : normX < m_x1 ? m_segment2 : m_segment3;
    return segment.Eval(normX);
}

void PostProcessToneMapper::SetUserParams(float toeStrength, float toeLength, float shoulderStrength,
                                          float shoulderLength, float shoulderAngle) {
    // Only stores the values; the curve keeps its old shape until CreateCurveFromUser runs.
    m_userParams = {toeStrength, toeLength, shoulderStrength, shoulderLength, shoulderAngle};
}

void PostProcessToneMapper::CreateCurveFromUser(float toeStrength, float toeLength, float shoulderStrength,
                                                float shoulderLength, float shoulderAngle) {
    SetUserParams(toeStrength, toeLength, shoulderStrength, shoulderLength, shoulderAngle);
    CreateCurveFromUser();
}

void PostProcessToneMapper::CreateCurveFromUser() {
    CalcDirectFromUser();
    CreateCurve();
}

void PostProcessToneMapper::CalcDirectFromUser() {
    const float toeStrength = Saturate(m_userParams.m_toeStrength);
    const float toeLength = Saturate(m_userParams.m_toeLength);
    // The floor keeps the linear part from climbing all the way to 1, which would leave the
    // shoulder no height to divide by when there is no overshoot.
    const float shoulderLength = std::max(Saturate(m_userParams.m_shoulderLength), kSmallest);
    const float shoulderStrength = std::max(m_userParams.m_shoulderStrength, kSmallest);
    const float shoulderAngle = Saturate(m_userParams.m_shoulderAngle);

    CurveParamsDirect& d = m_directParams;
    d.m_x0 = toeLength * 0.5f;
    // Toe strength pulls the end of the toe below the diagonal: strength and length of 0.5 give x0
    // = 0.25 and y0 = 0.125.
    d.m_y0 = (1 - toeStrength) * d.m_x0;
    const float remaining = (1 - d.m_y0) * (1 - shoulderLength);
    // Adding the same amount to x and y gives the linear part a slope of 1 here. Continuing the
    // example with a shoulder length of 0.5, the amount is 0.875 · 0.5 = 0.4375, so the part ends
    // at (0.6875, 0.5625).
    d.m_x1 = d.m_x0 + remaining;
    d.m_y1 = d.m_y0 + remaining;
    // A shoulder strength of 1 adds 2 − 1 = 1 to the range: in the example W = 1 + 0.25 + 0.875 =
    // 2.125.
    d.m_W = std::exp2(shoulderStrength) - 1 + d.m_x0 + (1 - d.m_y0);
    d.m_overshootX = shoulderStrength * shoulderAngle * 2 * d.m_W;
    d.m_overshootY = shoulderStrength * shoulderAngle * 0.5f;
}

void PostProcessToneMapper::CreateCurve() {
    const CurveParamsDirect& d = m_directParams;
    FullCurve& curve = m_fullCurve;
    curve.Reset();
    curve.m_W = d.m_W;
    curve.m_invW = 1 / d.m_W;
    // Only x is divided by the white point, so a linear part of slope 1 gets slope W, 2.125 in the
    // example.
    const float x0 = d.m_x0 / d.m_W;
    const float x1 = d.m_x1 / d.m_W;
    const float overshootX = d.m_overshootX / d.m_W;

    float m = 0;
    float b = 0;
    SolveSlopeIntercept(m, b, x0, d.m_y0, x1, d.m_y1);

    CurveSegment& linear = curve.m_segment2;
    // Writes m · x + b as a power segment with exponent 1: shifting x by −b / m gives m · (x + b /
    // m), so Eval needs no special case for the line.
    linear.m_offsetX = -b / m;
    linear.m_offsetY = 0;
    linear.m_scaleX = 1;
    linear.m_scaleY = 1;
    linear.m_lnA = std::log(m);
    linear.m_B = 1;

    // Full toe strength makes y0 zero, and SolveAB both divides by this value and takes its
    // logarithm.
    const float y0 = std::max(d.m_y0, kSmallest);
    const float y1 = std::max(d.m_y1, kSmallest);
    curve.m_x0 = x0;
    curve.m_y0 = y0;
    curve.m_x1 = x1;
    curve.m_y1 = y1;

    CurveSegment& toe = curve.m_segment1;
    toe.m_offsetX = 0;
    toe.m_offsetY = 0;
    toe.m_scaleX = 1;
    toe.m_scaleY = 1;
    // Using the line's slope at the shared point joins toe and line without a kink.
    SolveAB(toe.m_lnA, toe.m_B, x0, y0, m);

    CurveSegment& shoulder = curve.m_segment3;
    const float endX = 1 + overshootX;
    const float endY = 1 + d.m_overshootY;
    // The shoulder is solved as a toe seen from its far end: lengths are measured back from (endX,
    // endY), and the scales of −1 below flip both axes, which leaves the slope unchanged.
    SolveAB(shoulder.m_lnA, shoulder.m_B, endX - x1, endY - y1, m);
    shoulder.m_offsetX = endX;
    shoulder.m_offsetY = endY;
    shoulder.m_scaleX = -1;
    shoulder.m_scaleY = -1;

    // The white point maps to exactly 1.
    const float scale = 1 / shoulder.Eval(1);
    // Offset and scale in y are multiplied alike in all three segments, so they stay joined. The
    // stored m_y0 and m_y1 keep their values from before this scaling.
    for (CurveSegment* segment : {&toe, &linear, &shoulder}) {
        segment->m_offsetY *= scale;
        segment->m_scaleY *= scale;
    }
}

void PostProcessToneMapper::SolveAB(float& lnA, float& B, float x0, float y0, float m) {
    // The slope of A · x^B is B · y / x, solved here for B. Through (0.5, 0.25) with slope 1 this
    // gives B = 2 and lnA = 0, which is x².
    B = x0 * m / y0;
    lnA = std::log(y0) - B * std::log(x0);
}

void PostProcessToneMapper::SolveSlopeIntercept(float& m, float& b, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0;
    m = dx == 0 ? 1.0f : (y1 - y0) / dx;
    b = y0 - m * x0;
}

engine::Vector4 PostProcessToneMapper::ToneSplitParam() const {
    return {m_fullCurve.m_x0, m_fullCurve.m_x1, m_fullCurve.m_invW, 0};
}

engine::Vector4 PostProcessToneMapper::ScaleOffset(const CurveSegment& segment) {
    return {segment.m_offsetX, segment.m_offsetY, segment.m_scaleX, segment.m_scaleY};
}

}  // namespace Qolibs
