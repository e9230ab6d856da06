#pragma once
// The post-process chain's filmic tone curve: three power segments (toe, linear part, shoulder)
// built from five user parameters, and the segment constants the uber shader reads. The toe
// length counts linearly, there is no gamma term, and the shoulder strength stays at 0.00001 or
// more. Plain arithmetic, no engine state; not thread-safe, like any value.
#include "engine/math/Vector4.h"

namespace Qolibs {

class PostProcessToneMapper {
public:
    // y = e^(lnA + B ln x') with x' = (x - offsetX) scaleX, then scaled and offset in y.
    struct CurveSegment {
        float m_offsetX = 0;
        float m_offsetY = 0;
        float m_scaleX = 1;
        float m_scaleY = 1;
        float m_lnA = 0;
        float m_B = 1;

        void Reset() { *this = CurveSegment(); }
        // 0 (before scale and offset in y) where x' is 0 or less.
        float Eval(float x) const;
    };

    // The three segments, their two split points (normalised by the white point) and the white point.
    struct FullCurve {
        float m_x0 = 0.25f;
        float m_y0 = 0.25f;
        float m_x1 = 0.75f;
        float m_y1 = 0.75f;
        float m_W = 1;
        float m_invW = 1;
        CurveSegment m_segment1;
        CurveSegment m_segment2;
        CurveSegment m_segment3;

        void Reset() { *this = FullCurve(); }
        // The toe below the first split, the linear part below the second, else the shoulder; x is
        // normalised by the white point first.
        float Eval(float x) const;
    };

    struct CurveParamsDirect {
        float m_x0 = 0.25f;
        float m_y0 = 0.25f;
        float m_x1 = 0.75f;
        float m_y1 = 0.75f;
        float m_W = 1;
        float m_overshootX = 0;
        float m_overshootY = 0;

        void Reset() { *this = CurveParamsDirect(); }
    };

    struct CurveParamUser {
        float m_toeStrength = 0;
        float m_toeLength = 0.5f;
        float m_shoulderStrength = 0;
        float m_shoulderLength = 0.5f;
        float m_shoulderAngle = 0;

        void Reset() { *this = CurveParamUser(); }
    };

    void SetUserParams(float toeStrength, float toeLength, float shoulderStrength, float shoulderLength,
                       float shoulderAngle);
    // Stores the five values, then derives the direct parameters and builds the curve.
    void CreateCurveFromUser(float toeStrength, float toeLength, float shoulderStrength, float shoulderLength,
                             float shoulderAngle);
    void CreateCurveFromUser();
    void CalcDirectFromUser();
    void CreateCurve();

    // The power curve e^lnA x^B through (x0, y0) with slope m there.
    static void SolveAB(float& lnA, float& B, float x0, float y0, float m);
    // The line through both points; slope 1 where x1 = x0.
    static void SolveSlopeIntercept(float& m, float& b, float x0, float y0, float x1, float y1);

    const FullCurve& fullCurve() const { return m_fullCurve; }
    const CurveParamsDirect& directParams() const { return m_directParams; }
    const CurveParamUser& userParams() const { return m_userParams; }

    // (x0, x1, 1 / W, 0).
    engine::Vector4 ToneSplitParam() const;
    // (offset x, offset y, scale x, scale y) of each segment.
    engine::Vector4 ToeScaleOffset() const { return ScaleOffset(m_fullCurve.m_segment1); }
    engine::Vector4 LinearScaleOffset() const { return ScaleOffset(m_fullCurve.m_segment2); }
    engine::Vector4 ShoulderScaleOffset() const { return ScaleOffset(m_fullCurve.m_segment3); }
    float ToeLnA() const { return m_fullCurve.m_segment1.m_lnA; }
    float ToeB() const { return m_fullCurve.m_segment1.m_B; }
    float LinearLnA() const { return m_fullCurve.m_segment2.m_lnA; }
    float LinearB() const { return m_fullCurve.m_segment2.m_B; }
    float ShoulderLnA() const { return m_fullCurve.m_segment3.m_lnA; }
    float ShoulderB() const { return m_fullCurve.m_segment3.m_B; }

private:
    static engine::Vector4 ScaleOffset(const CurveSegment& segment);

    FullCurve m_fullCurve;
    CurveParamsDirect m_directParams;
    CurveParamUser m_userParams;
};

}  // namespace Qolibs
