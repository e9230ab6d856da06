#pragma once
// A 5 x 5 colour matrix: row r, column c is the weight of input channel c (red, green, blue,
// alpha, the constant 1) in output channel r, so column 4 of rows 0 to 2 holds offsets in units
// of full intensity. Hue, contrast, brightness and saturation steps multiply on the left and keep
// the packed 4 x 4 form the post-process chain sends as "_PalletColorMatrix" current: its row i,
// column j is entry 4i + j of the 25 values read row by row. Plain arithmetic; not thread-safe,
// like any value.
#include <array>
#include <vector>

#include "engine/math/Matrix4x4.h"

namespace Qolibs {

class ColorMatrix {
public:
    using Values = std::array<std::array<float, 5>, 5>;

    static constexpr float LuminanceRed = 0.3086f;
    static constexpr float LuminanceGreen = 0.6094f;
    static constexpr float LuminanceBlue = 0.082f;
    static constexpr float GrisRed = 0.213f;
    static constexpr float GrisGreen = 0.715f;
    static constexpr float GrisBlue = 0.072f;
    // The contrast factor of each contrast from 0 to 100.
    static const std::array<float, 101> DELTA_INDEX;

    // The identity.
    ColorMatrix();
    // Throws ArgumentNullException for no rows and ArgumentException ("values must be a 5x5
    // matrix") unless there are 5 rows of 5.
    explicit ColorMatrix(const std::vector<std::vector<float>>& values);

    const Values& values() const { return mValues; }
    // Row y, column x.
    float& operator()(int x, int y) { return mValues.at(static_cast<std::size_t>(y)).at(static_cast<std::size_t>(x)); }
    float operator()(int x, int y) const { return mValues.at(static_cast<std::size_t>(y)).at(static_cast<std::size_t>(x)); }

    // result[i][j] = sum over k of left[i][k] right[k][j]; the packed form is the product's.
    friend ColorMatrix operator*(const ColorMatrix& left, const ColorMatrix& right);
    // The values become other x this (the step on the left); the packed form is left as it was.
    ColorMatrix& MultiplyBy(const ColorMatrix& other);

    // The identity, its packed form, and every applied value 0.
    void Reset();
    // Each does nothing for the value last applied; otherwise it clamps the value (degrees to
    // -180..180, contrast to -100..100, brightness to -255..255, saturation to -100..100),
    // multiplies its step on the left, refreshes the packed form and records the clamped value.
    void SetHue(float degrees);
    void SetContrast(int contrast);
    void SetBrightness(float brightness);
    void SetSaturation(float saturation);

    float Hue() const { return mHue; }
    float Contrast() const { return mContrast; }
    float Brightness() const { return mBrightness; }
    float Saturation() const { return mSaturation; }

    void ColorMatrix2Matrix4x4(engine::Matrix4x4& matrix) const { matrix = mColorMatrix4x4; }

private:
    explicit ColorMatrix(const Values& values);
    static Values Identity();
    static Values Product(const Values& left, const Values& right);
    void ApplyStep(const Values& step);
    void RefreshPacked();

    Values mValues;
    float mHue = 0;
    float mContrast = 0;
    float mBrightness = 0;
    float mSaturation = 0;
    engine::Matrix4x4 mColorMatrix4x4;
};

}  // namespace Qolibs
