/*
 * Checks the default text of a value, written without a format specifier: doubles by table, then
 * integers, bools, text and the empty argument, both directly and wrapped in a FormatArg.
 */
#include "engine/text/TextForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::FormatArg;
using engine::TextForm;

struct DoubleCase {
    double value;
    const char* text;
};

TEST(TextFormTest, DoublesTakeFifteenSignificantDigits) {
    // Plain notation runs from 0.0001 up to just below 1E+15, and values outside it get an
    // exponent of at least two digits. The choice is made after rounding to 15 digits. Negative
    // zero prints without its sign.
    const DoubleCase cases[] = {
        {3.0, "3"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {1e15, "1E+15"},
        {1e14, "100000000000000"},
        {999999999999999.9, "1E+15"},  // rounding to 15 digits reaches the exponent limit
        {1e-5, "1E-05"},
        {1e-4, "0.0001"},
        {2.5e-5, "2.5E-05"},
        {-0.0, "0"},
        {-1.5, "-1.5"},
        {12345.678, "12345.678"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1.5e300, "1.5E+300"},
        {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
        {std::nan(""), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextForm::Of(c.value), c.text) << c.text;
}

TEST(TextFormTest, IntegersBoolsNullAndText) {
    // All 18 digits survive here, whereas the same number as a double prints as
    // 1.23456789012346E+17.
    EXPECT_EQ(TextForm::Of(std::int64_t{123456789012345678}), "123456789012345678");
    EXPECT_EQ(TextForm::Of(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(TextForm::Of(std::int64_t{0}), "0");
    EXPECT_EQ(TextForm::Of(true), "True");
    EXPECT_EQ(TextForm::Of(false), "False");
    // An argument that holds nothing gives empty text, not a word such as null.
    EXPECT_EQ(TextForm::Of(FormatArg{}), "");
    // Braces inside a text argument are plain characters and are not expanded as a placeholder.
    EXPECT_EQ(TextForm::Of(FormatArg{std::string("a{0}")}), "a{0}");
    EXPECT_EQ(TextForm::Of(FormatArg{1e15}), "1E+15");
    EXPECT_EQ(TextForm::Of(FormatArg{std::int64_t{-7}}), "-7");
}

}  // namespace
