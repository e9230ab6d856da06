/*
 * Builds colour adjustments as 5 x 5 steps and multiplies them onto the current matrix. Each
 * setter makes its step from the identity, and ApplyStep multiplies it in and repacks the result.
 * Steps accumulate: a recorded value is the last one applied, not a total. Writes through
 * operator() or MultiplyBy reach the packed form only at the next repack.
 */
#include "render/ColorMatrix.h"

#include <algorithm>
#include <cmath>

#include "core/errors/ArgumentException.h"
#include "core/errors/ArgumentNullException.h"

namespace Qolibs {

const std::array<float, 101> ColorMatrix::DELTA_INDEX{
    0,    0.01f, 0.02f, 0.04f, 0.05f, 0.06f, 0.07f, 0.08f, 0.1f,  0.11f, 0.12f, 0.14f, 0.15f, 0.16f, 0.17f,
    0.18f, 0.2f, 0.21f, 0.22f, 0.24f, 0.25f, 0.27f, 0.28f, 0.3f,  0.32f, 0.34f, 0.36f, 0.38f, 0.4f,  0.42f,
    0.44f, 0.46f, 0.48f, 0.5f, 0.53f, 0.56f, 0.59f, 0.62f, 0.65f, 0.68f, 0.71f, 0.74f, 0.77f, 0.8f,  0.83f,
    0.86f, 0.89f, 0.92f, 0.95f, 0.98f, 1,   1.06f, 1.12f, 1.18f, 1.24f, 1.3f,  1.36f, 1.42f, 1.48f, 1.54f,
    1.6f,  1.66f, 1.72f, 1.78f, 1.84f, 1.9f, 1.96f, 2,    2.12f, 2.25f, 2.37f, 2.5f,  2.62f, 2.75f, 2.87f,
    3,     3.2f,  3.4f,  3.6f,  3.8f,  4,    4.3f,  4.7f,  4.9f,  5,     5.5f,  6,     6.5f,  6.8f,  7,
    7.3f,  7.5f,  7.8f,  8,     8.4f,  8.7f, 9,     9.4f,  9.6f,  9.8f,  10};

ColorMatrix::ColorMatrix() : ColorMatrix(Identity()) {}

ColorMatrix::ColorMatrix(const Values& values) : mValues(values) { RefreshPacked(); }

ColorMatrix::ColorMatrix(const std::vector<std::vector<float>>& values) {
    if (values.empty()) throw ArgumentNullException("values");
    // The shape is checked before copying, because a longer row would run past the fixed five
    // columns.
    const bool square = values.size() == 5 && std::all_of(values.begin(), values.end(),
                                                          [](const std::vector<float>& row) { return row.size() == 5; });
    if (!square) throw ArgumentException("values must be a 5x5 matrix");
    for (std::size_t r = 0; r < 5; ++r) std::copy(values[r].begin(), values[r].end(), mValues[r].begin());
    RefreshPacked();
}

ColorMatrix::Values ColorMatrix::Identity() {
    Values identity{};
    for (std::size_t i = 0; i < 5; ++i) identity[i][i] = 1;
    return identity;
}

ColorMatrix::Values ColorMatrix::Product(const Values& left, const Values& right) {
    Values result{};
    for (std::size_t i = 0; i < 5; ++i) {
        for (std::size_t j = 0; j < 5; ++j) {
            float sum = 0;
            for (std::size_t k = 0; k < 5; ++k) sum += left[i][k] * right[k][j];
            result[i][j] = sum;
        }
    }
    return result;
}

ColorMatrix operator*(const ColorMatrix& left, const ColorMatrix& right) {
    // The private constructor repacks the product; its recorded hue, contrast, brightness and
    // saturation start at 0, whatever the operands held.
    return ColorMatrix(ColorMatrix::Product(left.mValues, right.mValues));
}

ColorMatrix& ColorMatrix::MultiplyBy(const ColorMatrix& other) {
    // Product fills a separate result, so mValues can be both operand and destination.
    mValues = Product(other.mValues, mValues);
    return *this;
}

void ColorMatrix::Reset() {
    mValues = Identity();
    RefreshPacked();
    // Clearing these lets a setter apply its former value again, since it skips a value equal to
    // the recorded one.
    mHue = mContrast = mBrightness = mSaturation = 0;
}

void ColorMatrix::ApplyStep(const Values& step) {
    mValues = Product(step, mValues);
    RefreshPacked();
}

void ColorMatrix::SetHue(float degrees) {
    if (degrees == mHue) return;
    const float clamped = std::clamp(degrees, -180.0f, 180.0f);
    const float radians = clamped * 0.017453292f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float r = GrisRed;
    const float g = GrisGreen;
    const float b = GrisBlue;
    Values step = Identity();
    // The three grey weights sum to 1 and the sine terms of each row cancel, so a grey input keeps
    // its level at any angle. At 0 degrees the step is the identity.
    step[0] = {r + c * (1 - r) - s * r, g - c * g - s * g, b - c * b + s * (1 - b), 0, 0};
    step[1] = {r - c * r + 0.143f * s, g + c * (1 - g) + 0.14f * s, b - c * b - 0.283f * s, 0, 0};
    step[2] = {r - c * r - s * (1 - r), g - c * g + s * g, b + c * (1 - b) + s * b, 0, 0};
    ApplyStep(step);
    mHue = clamped;
}

void ColorMatrix::SetContrast(int contrast) {
    if (static_cast<float>(contrast) == mContrast) return;
    float x = 0;
    if (contrast < -100) {
        contrast = -100;
        x = -127;
    } else if (contrast < 0) {
        x = static_cast<float>(contrast) * 1.27f;
    } else {
        contrast = std::min(contrast, 100);
        // The clamp above keeps the index within the table, whose last entry is for 100.
        x = DELTA_INDEX[static_cast<std::size_t>(contrast)] * 127;
    }
    x += 127;
    // The factor is 1 plus the table entry, or 1 plus a hundredth of a negative contrast. Contrast
    // 50 gives x = 254, factor 2 and offset about -0.249; -50 gives x = 63.5, factor 0.5 and
    // offset about 0.125.
    const float k = x / 127;
    const float o = (127 - x) / 510;
    Values step = Identity();
    for (std::size_t i = 0; i < 3; ++i) {
        // Assigning the row clears its diagonal, so the factor has to be set afterwards.
        step[i] = {0, 0, 0, 0, o};
        step[i][i] = k;
    }
    ApplyStep(step);
    mContrast = static_cast<float>(contrast);
}

void ColorMatrix::SetBrightness(float brightness) {
    if (brightness == mBrightness) return;
    const float clamped = std::clamp(brightness, -255.0f, 255.0f);
    Values step = Identity();
    // The offset column is in units of full intensity: a brightness of 51 adds 0.2.
    for (std::size_t i = 0; i < 3; ++i) step[i][4] = clamped / 255;
    ApplyStep(step);
    mBrightness = clamped;
}

void ColorMatrix::SetSaturation(float saturation) {
    if (saturation == mSaturation) return;
    const float clamped = std::clamp(saturation, -100.0f, 100.0f);
    // Raising saturation is three times as steep as lowering it: 100 gives 4, -100 gives 0. At 0
    // each output is the plain luminance, a grey image.
    const float x = clamped > 0 ? 1 + clamped * 0.03f : 1 + clamped * 0.01f;
    Values step = Identity();
    for (std::size_t i = 0; i < 3; ++i) {
        step[i] = {LuminanceRed * (1 - x), LuminanceGreen * (1 - x), LuminanceBlue * (1 - x), 0, 0};
        step[i][i] += x;
    }
    ApplyStep(step);
    mSaturation = clamped;
}

void ColorMatrix::RefreshPacked() {
    // Entries are packed consecutively, not as the upper left block: the red offset, entry 4,
    // lands in row 1, column 0. Entries 16 to 24, including alpha's own weight, are left out, so a
    // reader must unpack in the same order.
    for (std::size_t n = 0; n < 16; ++n) {
        // glm is column-major: m[column][row].
        mColorMatrix4x4.m[static_cast<int>(n % 4)][static_cast<int>(n / 4)] = mValues[n / 5][n % 5];
    }
}

}  // namespace Qolibs
