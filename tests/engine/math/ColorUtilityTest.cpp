// HTML colour texts: both hexadecimal lengths, names, and what counts as no colour.
#include <gtest/gtest.h>

#include <string>

#include "engine/math/ColorUtility.h"

namespace engine {
namespace {

// Eight digits carry alpha last, so 80 reads as 128 / 255, and six digits leave alpha at 1. Digits
// may mix upper and lower case, and "Lime" shows that names may too.
TEST(ColorUtilityTest, ReadsHexAndNames) {
    struct Case {
        std::string text;
        Color expected;
    } cases[] = {
        {"#FF000080", {1, 0, 0, 128 / 255.0f}},
        {"#00ff00", {0, 1, 0, 1}},
        {"#0a0B0c", {10 / 255.0f, 11 / 255.0f, 12 / 255.0f, 1}},
        {"red", {1, 0, 0, 1}},
        {"Lime", {0, 1, 0, 1}},
        {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"darkblue", {0, 0, 160 / 255.0f, 1}},
        {"orange", {1, 165 / 255.0f, 0, 1}},
        {"magenta", {1, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Color color;
        EXPECT_TRUE(ColorUtility::TryParseHtmlString(c.text, color));
        EXPECT_FLOAT_EQ(color.r, c.expected.r);
        EXPECT_FLOAT_EQ(color.g, c.expected.g);
        EXPECT_FLOAT_EQ(color.b, c.expected.b);
        EXPECT_FLOAT_EQ(color.a, c.expected.a);
    }
}

// Covers wrong digit counts (0, 3, 4, 7 and 9), a bad digit, a space among six characters, a
// missing '#', a longer word that starts with a name, and a leading space.
TEST(ColorUtilityTest, AnythingElseGivesTransparentBlack) {
    for (const std::string text :
         {"", "#", "#FFF", "#FF00", "#FF00000", "#FF0000000", "#GG0000", "#FF00 0", "FF0000", "reddish", " red"}) {
        SCOPED_TRACE(text);
        // Starts as opaque white so that a failed parse that left the output untouched would show.
        Color color{1, 1, 1, 1};
        EXPECT_FALSE(ColorUtility::TryParseHtmlString(text, color));
        EXPECT_EQ(color, (Color{0, 0, 0, 0}));
    }
}

}  // namespace
}  // namespace engine
