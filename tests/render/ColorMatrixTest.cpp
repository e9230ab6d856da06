// The colour matrix: its steps' numbers at their clamps, the packed 4 x 4 form, multiplication
// order, the indexer and the construction errors.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/errors/ArgumentException.h"
#include "core/errors/ArgumentNullException.h"
#include "render/ColorMatrix.h"

namespace Qolibs {
namespace {

using Rows = std::vector<std::vector<float>>;

// Takes a snapshot that later steps on the matrix cannot change, so a test can compare the state
// before and after a call.
Rows RowsOf(const ColorMatrix& matrix) {
    Rows rows;
    for (const auto& row : matrix.values()) rows.emplace_back(row.begin(), row.end());
    return rows;
}

// The matrix is indexed column first and the expected rows are indexed row first, hence (x, y)
// against [y][x]. The expected value must have five rows of five, as nothing here checks its size.
// A tolerance of 0 asks for exact equality.
void ExpectRows(const ColorMatrix& matrix, const Rows& expected, float tolerance = 1e-5f) {
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_NEAR(matrix(x, y), expected[y][x], tolerance) << "row " << y << ", column " << x;
        }
    }
}

const Rows kIdentity{{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}};

// Row i, column j of the packed form.
float Packed(const ColorMatrix& matrix, int row, int column) {
    // The engine matrix is indexed column first in m, so the row and column swap places when the
    // value is read out.
    engine::Matrix4x4 packed;
    matrix.ColorMatrix2Matrix4x4(packed);
    return packed.m[column][row];
}

// The recorded hue is the clamped one: 270 becomes 180. At that angle a diagonal entry is r - (1 -
// r) = 2r - 1 and an off-diagonal one is g + g = 2g, where r and g are the grey weights.
TEST(ColorMatrixTest, HueTurnsByItsClampedAngleAndRecordsIt) {
    ColorMatrix matrix;
    matrix.SetHue(0);
    ExpectRows(matrix, kIdentity, 0);
    matrix.SetHue(270);
    EXPECT_EQ(matrix.Hue(), 180);
    const float r = ColorMatrix::GrisRed;
    const float g = ColorMatrix::GrisGreen;
    const float b = ColorMatrix::GrisBlue;
    // cos 180 = -1, sin 180 = 0.
    ExpectRows(matrix, {{2 * r - 1, 2 * g, 2 * b, 0, 0},
                        {2 * r, 2 * g - 1, 2 * b, 0, 0},
                        {2 * r, 2 * g, 2 * b - 1, 0, 0},
                        {0, 0, 0, 1, 0},
                        {0, 0, 0, 0, 1}});
    const Rows turned = RowsOf(matrix);
    // The request equals the recorded angle, so it must not multiply in a second half turn.
    // Tolerance 0 shows that the rows are left untouched.
    matrix.SetHue(180);
    SCOPED_TRACE("the angle last applied changes nothing");
    ExpectRows(matrix, turned, 0);
    matrix.Reset();
    matrix.SetHue(0);
    ExpectRows(matrix, kIdentity, 0);
}

// In these cases the offset is 0.2490196 * (1 - k), so an input of 0.2490196 maps to itself: at k
// = 2 it gives 0.4980392 - 0.2490196. Below zero k falls evenly, -50 giving 0.5 and -100 giving 0.
// Above zero it climbs faster and faster: 10 gives 1.12, 50 gives 2 and 100 gives 11.
TEST(ColorMatrixTest, ContrastScalesAndOffsetsEachColourRow) {
    const struct {
        int contrast;
        float recorded;
        float k;
        float o;
    } cases[] = {{150, 100, 11, -2.4901961f}, {100, 100, 11, -2.4901961f}, {-50, -50, 0.5f, 0.1245098f},
                 {-300, -100, 0, 0.2490196f}, {50, 50, 2, -0.2490196f},  {10, 10, 1.12f, -0.0298824f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contrast);
        // A new matrix is made per case because steps multiply onto what is already there.
        ColorMatrix matrix;
        matrix.SetContrast(c.contrast);
        EXPECT_EQ(matrix.Contrast(), c.recorded);
        ExpectRows(matrix, {{c.k, 0, 0, 0, c.o}, {0, c.k, 0, 0, c.o}, {0, 0, c.k, 0, c.o}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}});
    }
}

TEST(ColorMatrixTest, BrightnessAndSaturationClampAndApply) {
    ColorMatrix bright;
    // 300 is clamped to 255, and 255 / 255 = 1 is the offset in column 4. Alpha gets none.
    bright.SetBrightness(300);
    EXPECT_EQ(bright.Brightness(), 255);
    ExpectRows(bright, {{1, 0, 0, 0, 1}, {0, 1, 0, 0, 1}, {0, 0, 1, 0, 1}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}});

    // At -100 the three colour rows are the same luminance weights, so red, green and blue come
    // out equal.
    ColorMatrix grey;
    grey.SetSaturation(-100);
    EXPECT_EQ(grey.Saturation(), -100);
    const std::vector<float> luminance{ColorMatrix::LuminanceRed, ColorMatrix::LuminanceGreen, ColorMatrix::LuminanceBlue, 0, 0};
    ExpectRows(grey, {luminance, luminance, luminance, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}});

    ColorMatrix vivid;
    // An entry is weight * (1 - x), with x added on the diagonal. 250 is clamped to 100, which
    // makes x = 4 and so gives the factor -3.
    vivid.SetSaturation(250);
    EXPECT_EQ(vivid.Saturation(), 100);
    EXPECT_NEAR(vivid(0, 0), ColorMatrix::LuminanceRed * -3 + 4, 1e-5) << "x = 1 + 100 * 0.03";
    EXPECT_NEAR(vivid(1, 0), ColorMatrix::LuminanceGreen * -3, 1e-5);
}

TEST(ColorMatrixTest, StepsMultiplyOnTheLeftAndKeepThePackedFormCurrent) {
    ColorMatrix matrix;
    matrix.SetBrightness(127.5f);  // offset 0.5
    matrix.SetContrast(50);        // k 2 applied after it: the offset doubles, then shifts
    // 2 * 0.5 - 0.2490196 = 0.7509804. Multiplying on the other side would leave the offset
    // undoubled, at 0.2509804.
    EXPECT_NEAR(matrix(4, 0), 2 * 0.5f - 0.2490196f, 1e-5);
    EXPECT_NEAR(matrix(0, 0), 2, 1e-6);
    EXPECT_NEAR(Packed(matrix, 1, 0), matrix(4, 0), 1e-6) << "e4 is row 0, column 4";
    EXPECT_NEAR(Packed(matrix, 1, 2), matrix(1, 1), 1e-6) << "e6 is row 1, column 1";
}

// The packed form counts through the matrix five values to a row: e0 is row 0, column 0, e6 is row
// 1, column 1 and e12 is row 2, column 2. The alpha row's 1 would be number 18, past the sixteen
// slots, so it does not appear.
TEST(ColorMatrixTest, ThePackedIdentityHoldsOneAtE0E6AndE12Only) {
    const ColorMatrix identity;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const int n = 4 * row + column;
            EXPECT_EQ(Packed(identity, row, column), n == 0 || n == 6 || n == 12 ? 1.0f : 0.0f) << "e" << n;
        }
    }
}

// Entry (4, 0) is row 0 of the left matrix times column 4 of the right one. Doubling on the left
// gives 2 * 0.5 = 1; the offset on the left gives 1 * 0 + 0.5 * 1 = 0.5.
TEST(ColorMatrixTest, ProductsRunLeftTimesRightAndMultiplyByPutsTheOtherOnTheLeft) {
    const Rows offset{{1, 0, 0, 0, 0.5f}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}};
    const Rows doubling{{2, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}};
    EXPECT_FLOAT_EQ((ColorMatrix(doubling) * ColorMatrix(offset))(4, 0), 1) << "doubling after the offset";
    EXPECT_FLOAT_EQ((ColorMatrix(offset) * ColorMatrix(doubling))(4, 0), 0.5f) << "the offset after doubling";

    ColorMatrix matrix(offset);
    // It changes the matrix in place and returns that same object, so calls can be chained.
    EXPECT_EQ(&matrix.MultiplyBy(ColorMatrix(doubling)), &matrix);
    EXPECT_FLOAT_EQ(matrix(4, 0), 1);
    EXPECT_FLOAT_EQ(matrix(0, 0), 2);
    // Unlike the brightness and contrast steps, MultiplyBy does not refresh the packed form. Code
    // that reads it afterwards gets the values from before the product.
    EXPECT_FLOAT_EQ(Packed(matrix, 1, 0), 0.5f) << "MultiplyBy leaves the packed form as it was";
    EXPECT_FLOAT_EQ(Packed(matrix, 0, 0), 1);
}

// The first index is the column, so (4, 1) is the last value of row 1. The call returns a
// reference that can be written through.
TEST(ColorMatrixTest, TheIndexerReadsAndWritesRowYColumnX) {
    ColorMatrix matrix;
    matrix(4, 1) = 0.25f;
    EXPECT_FLOAT_EQ(matrix.values()[1][4], 0.25f);
    EXPECT_FLOAT_EQ(matrix(4, 1), 0.25f);
    EXPECT_FLOAT_EQ(matrix(1, 4), 0);
}

TEST(ColorMatrixTest, ConstructionTakesOnlyAFiveByFiveArray) {
    // No rows at all counts as a null argument; the wrong shapes below get the plain argument
    // error with its message.
    EXPECT_THROW(ColorMatrix(Rows{}), ArgumentNullException);
    Rows shortRow = kIdentity;
    shortRow[2].pop_back();
    Rows emptyRow = kIdentity;
    emptyRow[4].clear();
    Rows sixRows = kIdentity;
    sixRows.push_back({0, 0, 0, 0, 0});
    // One row of five, a row of four, an empty last row and a sixth row: both the row count and
    // the length of the rows are checked.
    for (const Rows& bad : {Rows{{1, 2, 3, 4, 5}}, shortRow, emptyRow, sixRows}) {
        try {
            // The braces matter. With parentheses this statement would declare a new default-built
            // matrix called bad, and nothing would be checked.
            ColorMatrix{bad};
            ADD_FAILURE() << "no error for " << bad.size() << " rows";
        } catch (const ArgumentException& error) {
            EXPECT_STREQ(error.what(), "values must be a 5x5 matrix");
        }
    }
    Rows values = kIdentity;
    values[0][4] = 0.5f;
    const ColorMatrix copied(values);
    // Changed after construction, to show that the matrix does not share the caller's rows.
    values[0][4] = 0;
    EXPECT_FLOAT_EQ(copied(4, 0), 0.5f) << "the rows are copied";
    EXPECT_FLOAT_EQ(Packed(copied, 1, 0), 0.5f) << "and packed";
}

}  // namespace
}  // namespace Qolibs
