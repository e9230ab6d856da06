// UTF-8 labels as the UTF-16 units the layout reads, bad bytes included.
#include "engine/font/Utf8.h"

#include <gtest/gtest.h>

namespace {

// Each byte that is not part of a valid sequence yields its own U+FFFD: a three-byte sequence cut
// after two bytes gives two marks, and the three bytes of an encoded surrogate give three.
TEST(Utf8Test, DecodesEveryLengthAndMarksEachBadByte) {
    const struct {
        const char* name;
        // One input is split into two literals because b is a hex digit and would extend the
        // escape before it.
        std::string in;
        std::u16string out;
    } cases[] = {
        {"ascii", "a b", u"a b"},
        {"two bytes", "\xC2\xA0", u"\u00A0"},
        {"three bytes", "\xE4\xB8\xAD", u"\u4E2D"},
        {"four bytes become a surrogate pair", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"a stray continuation byte",
         "a\x80"
         "b",
         u"a\uFFFDb"},
        {"a truncated sequence", "\xE4\xB8", u"\uFFFD\uFFFD"},
        {"an overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"an encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Utf16FromUtf8(c.in), c.out) << c.name;
}

}  // namespace
