/*
 * Checks number formatting by table: each row pairs a value and a specifier with the exact text
 * expected, and a loop formats the value and compares. Integers, doubles and floats have tables of
 * their own because their digits are found differently. Integers keep all their digits unless the
 * specifier drops some, while fixed-point output starts from 15 significant digits for a double
 * and from 7 for a float. Specifiers that do not fit the type or cannot be parsed must throw a
 * FormatException.
 */
#include "engine/text/NumericFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/text/FormatException.h"

namespace {

using engine::FormatException;
using engine::NumericFormat;

struct IntegerCase {
    std::int64_t value;
    const char* format;
    const char* text;
};

TEST(NumericFormatTest, Integers) {
    // D pads the digits and leaves the sign out of the count, so -42 with D5 has five digits after
    // the minus. X prints a negative number as its 64-bit two's complement, which makes -1 sixteen
    // F's. P multiplies by 100 before it groups, so -12 becomes -1,200 %. E writes at least three
    // exponent digits, G at least two.
    const IntegerCase cases[] = {
        {42, "D", "42"},
        {42, "D5", "00042"},
        {-42, "D5", "-00042"},
        {std::numeric_limits<std::int64_t>::min(), "D", "-9223372036854775808"},
        {255, "X", "FF"},
        {255, "x4", "00ff"},
        {-1, "X", "FFFFFFFFFFFFFFFF"},
        {0, "X2", "00"},
        {1234, "F", "1234.00"},
        {1234, "F0", "1234"},
        {1234, "N0", "1,234"},
        {-1234567, "N", "-1,234,567.00"},
        {123, "N1", "123.0"},
        {0, "N", "0.00"},
        {1234, "E", "1.234000E+003"},
        {1234, "e2", "1.23e+003"},
        {0, "E2", "0.00E+000"},
        {12345, "G", "12345"},
        {12345, "G3", "1.23E+04"},
        {12355, "G4", "1.236E+04"},
        {std::numeric_limits<std::int64_t>::max(), "G", "9223372036854775807"},
        {1, "P", "100.00 %"},
        {-12, "P0", "-1,200 %"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumericFormat::Format(c.value, c.format), c.text) << c.value << " " << c.format;
}

struct DoubleCase {
    double value;
    const char* format;
    const char* text;
};

TEST(NumericFormatTest, Doubles) {
    // The double nearest 1.005 lies just below it; its 15-digit form is 1.00500000000000, so F2
    // gives 1.01 where rounding the exact binary value would give 1.00. R tries few digits first:
    // 0.1 needs no more, but 0.1 + 0.2 takes 17 to read back as the same double. NaN and the
    // infinities print as words whatever the specifier.
    const DoubleCase cases[] = {
        // Rounding works on the 15-digit form, half away from zero.
        {1.005, "F2", "1.01"},
        {0.1 + 0.2, "F20", "0.30000000000000000000"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {0.5, "F0", "1"},
        {0.05, "F0", "0"},
        {-0.001, "F2", "0.00"},  // a value rounded to zero loses its sign
        {9.995, "F2", "10.00"},
        {1e20, "F1", "100000000000000000000.0"},
        {1234.5678, "F", "1234.57"},
        {1234.5678, "N2", "1,234.57"},
        {1234567.891, "N0", "1,234,568"},
        {-0.5, "N0", "-1"},
        {1234.5678, "E3", "1.235E+003"},
        {-1234.5678, "E2", "-1.23E+003"},
        {1e-10, "e", "1.000000e-010"},
        {9.99, "E1", "1.0E+001"},
        {0.125, "P1", "12.5 %"},
        {0.5, "P", "50.00 %"},
        {-0.1234, "P0", "-12 %"},
        {12.345, "P", "1,234.50 %"},
        {1234.5678, "G", "1234.5678"},
        {1234.5678, "G2", "1.2E+03"},
        {1234.5678, "g3", "1.23e+03"},
        {0.00001234, "G", "1.234E-05"},
        {0.1 + 0.2, "G17", "0.30000000000000004"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {0.1, "R", "0.1"},
        {1e15, "R", "1E+15"},
        {1.0 / 3.0, "R", "0.33333333333333331"},
        {-0.0, "R", "0"},
        {std::nan(""), "F2", "NaN"},
        {std::numeric_limits<double>::infinity(), "N", "Infinity"},
        {-std::numeric_limits<double>::infinity(), "E", "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumericFormat::Format(c.value, c.format), c.text) << c.value << " " << c.format;
}

TEST(NumericFormatTest, UnsupportedSpecifiersThrow) {
    // Covers unknown letters, a three-digit precision, custom patterns, and a space or a sign
    // where a letter or digit has to stand.
    const char* forAll[] = {"Q", "C", "F100", "0.00", "#", " F2", "F-1", "F2 "};
    for (const char* format : forAll) {
        EXPECT_THROW(NumericFormat::Format(std::int64_t{1}, format), FormatException) << format;
        EXPECT_THROW(NumericFormat::Format(1.5, format), FormatException) << format;
    }
    // R is refused for integers, and D and X for doubles, though each of them works for the other
    // type.
    EXPECT_THROW(NumericFormat::Format(std::int64_t{1}, "R"), FormatException);
    EXPECT_THROW(NumericFormat::Format(1.5, "D"), FormatException);
    EXPECT_THROW(NumericFormat::Format(1.5, "X"), FormatException);
    try {
        NumericFormat::Format(1.5, "Q");
        // Reached only when Format returns normally; without it the message check would be skipped
        // and the test would pass.
        ADD_FAILURE() << "no exception";
    } catch (const FormatException& e) {
        EXPECT_STREQ(e.what(), "Format specifier was invalid.");
    }
}

}  // namespace

namespace {

struct SingleCase {
    float value;
    const char* format;
    const char* text;
};

// Texts as mono prints these floats in the invariant culture: 7 significant digits first, then
// half away from zero, so 2.675f (2.67499995...) rounds up where the double rounds down.
TEST(NumericFormatTest, SinglesTakeSevenDigitsBeforeRounding) {
    // For 16777216.0f the seven digits are 1.677722E+07, so even F2 prints 16777220.00 and the
    // last integer digits are lost. R goes up to nine digits when seven do not read back as the
    // same float, as in 3.14159274.
    const SingleCase cases[] = {
        {2.675f, "F2", "2.68"},        {-2.675f, "F2", "-2.68"},       {1.005f, "F2", "1.01"},
        {0.125f, "F2", "0.13"},        {0.045f, "F2", "0.05"},         {2.675f, "F0", "3"},
        {1.5f, "F3", "1.500"},         {0.1f, "F3", "0.100"},          {3.14159265f, "F6", "3.141593"},
        {1e-5f, "F6", "0.000010"},     {123456.789f, "F2", "123456.80"}, {16777216.0f, "F2", "16777220.00"},
        {-0.0f, "F2", "0.00"},         {123456.789f, "N2", "123,456.80"}, {0.125f, "E3", "1.250E-001"},
        {16777216.0f, "G", "1.677722E+07"}, {3.14159265f, "G", "3.141593"}, {1e-5f, "G", "1E-05"},
        {123456.789f, "R", "123456.789"}, {3.14159265f, "R", "3.14159274"}, {0.1f, "R", "0.1"},
    };
    for (const SingleCase& c : cases) EXPECT_EQ(NumericFormat::FormatSingle(c.value, c.format), c.text) << c.format;
    // Widened to double, the value keeps 15 digits, 2.67499995231628, which is below the half and
    // rounds down.
    EXPECT_EQ(NumericFormat::Format(static_cast<double>(2.675f), "F2"), "2.67");
}

}  // namespace
