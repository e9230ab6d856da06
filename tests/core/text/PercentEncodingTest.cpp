// Percent-encoding with each use's kept set, its inverse, and the hex digits beneath both.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/text/Hex.h"
#include "core/text/PercentEncoding.h"

namespace {

using Qolibs::PercentDecode;
using Qolibs::PercentEncode;
using Qolibs::PercentKeep;

// The three sets differ in what stays as it is. Ascii keeps the space and the separators and
// encodes the bytes of "é", Path also encodes the space, and Unreserved encodes the separators
// too.
TEST(PercentEncoding, EachUseKeepsItsOwnSet) {
    const struct {
        const char* text;
        PercentKeep keep;
        const char* encoded;
    } cases[] = {
        {"a b&c=d/é", PercentKeep::Ascii, "a b&c=d/%C3%A9"},
        {"a b&c=d/é", PercentKeep::Unreserved, "a%20b%26c%3Dd%2F%C3%A9"},
        {"a b&c=d/é", PercentKeep::Path, "a%20b&c=d/%C3%A9"},
        {"Az09-._~", PercentKeep::Unreserved, "Az09-._~"},
        {"!$'()*+,;:@", PercentKeep::Unreserved, "%21%24%27%28%29%2A%2B%2C%3B%3A%40"},
        {"!$'()*+,;:@", PercentKeep::Path, "!$'()*+,;:@"},
        // A path keeps an escape already there, but not a '%' that starts none.
        {"/a%2Fb%4/%zz%", PercentKeep::Path, "/a%2Fb%254/%25zz%25"},
        {"%41", PercentKeep::Unreserved, "%2541"},
        {"?#[]\"<>\\^`{|}", PercentKeep::Path, "%3F%23%5B%5D%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"", PercentKeep::Ascii, ""},
    };
    // In "/a%2Fb%4/%zz%" the %2F is followed by two hex digits and stays. The other three percent
    // signs are not, so each becomes %25.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PercentEncode(c.text, c.keep), c.encoded);
    }
    // The explicit length of 3 keeps the zero byte, which would otherwise end the string after
    // "a".
    EXPECT_EQ(PercentEncode(std::string("a\0b", 3), PercentKeep::Unreserved), "a%00b");
    EXPECT_EQ(PercentEncode(std::string("a\0b", 3), PercentKeep::Path), "a%00b");
    // These bytes are not valid UTF-8. Encoding works byte by byte and so accepts them, and the
    // digits come out in upper case.
    EXPECT_EQ(PercentEncode("\x80\xff", PercentKeep::Ascii), "%80%FF");
}

// A single faulty escape rejects the whole text: "%zz%41" gives no result although %41 alone is
// valid. Empty input is a success with an empty string, not a failure. Lower-case digits such as
// %2f are accepted.
TEST(PercentEncoding, DecodingTakesEveryEscapeOrNone) {
    const struct {
        const char* text;
        std::optional<std::string> decoded;
    } cases[] = {
        {"a%20b%2fc", "a b/c"},
        {"%C3%A9", "é"},
        {"", ""},
        {"100%", std::nullopt},
        {"%4", std::nullopt},
        {"%zz%41", std::nullopt},
        {"%4g", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PercentDecode(c.text), c.decoded);
    }
    // Holds each byte value once, zero included, so the round trip covers everything a string can
    // contain.
    const std::string everyByte = [] {
        std::string bytes;
        for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
        return bytes;
    }();
    // Only the unreserved set encodes '%' itself, so only its encoding is undone exactly.
    EXPECT_EQ(PercentDecode(PercentEncode(everyByte, PercentKeep::Unreserved)), everyByte);
}

TEST(Hex, DigitsReadBothCasesAndNothingElse) {
    // Covers all 256 values. Where char is signed, those from 128 up arrive as negative numbers
    // and must give -1 like other characters that are no digits.
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        const int expected = ch >= '0' && ch <= '9'   ? ch - '0'
                             : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                             : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                      : -1;
        EXPECT_EQ(Qolibs::HexDigitValue(ch), expected) << c;
    }
    std::string out;
    // 0x00 and 0x0A show that small values keep their leading zero and that letters are written in
    // upper case.
    for (const unsigned char byte : {0x00, 0x0A, 0x7F, 0xFF}) Qolibs::AppendHexByte(out, byte);
    EXPECT_EQ(out, "000A7FFF");
}

}  // namespace
