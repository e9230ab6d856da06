// Escapes turned into characters and back, with malformed escapes refused rather than read past.
#include "scene/UTF8StringUtil.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Qolibs::UTF8StringUtil;

TEST(UTF8StringUtilTest, GetStringTurnsEscapesIntoCharacters) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a\\u4E2Db", "a\xE4\xB8\xAD" "b"},   // a, U+4E2D, b
        {"x\\\\n", "x\\n"},                    // an escaped backslash starts no new escape
        {"\\q", "q"},
        {"\\'\\\"\\/", "'\"/"},
        {"1\\n2\\r3\\t4", "1\n2\r3\t4"},
        {"\\U00e9", "\xC3\xA9"},               // either case of u and of the digits
        {"\\uD83D\\uDE00", "\xF0\x9F\x98\x80"},  // an escaped pair is one character
        {"\\uD83Dz", "\xEF\xBF\xBDz"},         // a lone surrogate is U+FFFD
    };
    for (const auto& c : cases) EXPECT_EQ(UTF8StringUtil::GetString(c.in), std::string(c.out)) << c.in;
    EXPECT_EQ(UTF8StringUtil::GetString("n\\0t"), std::string("n\0t", 3));
    EXPECT_EQ(UTF8StringUtil::GetString(""), std::nullopt);
}

TEST(UTF8StringUtilTest, GetStringRefusesMalformedEscapes) {
    for (const char* bad : {"abc\\", "\\u12", "\\u", "x\\u12G4", "\\u 123"}) {
        EXPECT_THROW(UTF8StringUtil::GetString(bad), std::invalid_argument) << bad;
    }
}

TEST(UTF8StringUtilTest, GetUTF8StringEscapesFromU1000Up) {
    EXPECT_EQ(UTF8StringUtil::GetUTF8String("A\xC3\xA9\xE4\xB8\xAD"), std::string("A\xC3\xA9\\u4E2D"));
    EXPECT_EQ(UTF8StringUtil::GetUTF8String("\xE0\xBF\xBF\xE1\x80\x80"), std::string("\xE0\xBF\xBF\\u1000"));
    EXPECT_EQ(UTF8StringUtil::GetUTF8String("\xF0\x9F\x98\x80"), std::string("\\uD83D\\uDE00"));
    EXPECT_EQ(UTF8StringUtil::GetUTF8String(""), std::nullopt);
    // Escaped and read back, text comes home.
    const std::string text = "mixed \xE4\xB8\xAD\xE6\x96\x87 and \xF0\x9F\x98\x80";
    EXPECT_EQ(UTF8StringUtil::GetString(*UTF8StringUtil::GetUTF8String(text)), text);
}

TEST(UTF8StringUtilTest, SingleCharacterHelpers) {
    EXPECT_EQ(UTF8StringUtil::HexStringToChar(u"4e2d"), u'\u4E2D');
    EXPECT_EQ(UTF8StringUtil::HexStringToChar(u"1FFFF"), u'\uFFFF');  // truncated to 16 bits
    for (const char16_t* bad : {u"", u"xyz", u"12 3", u"123456789"}) {
        EXPECT_THROW(UTF8StringUtil::HexStringToChar(bad), std::invalid_argument);
    }
    EXPECT_EQ(UTF8StringUtil::HexArrayToChar(u"ab0041", 2), u'A');
    EXPECT_THROW(UTF8StringUtil::HexArrayToChar(u"ab004", 2), std::invalid_argument);
    EXPECT_THROW(UTF8StringUtil::HexArrayToChar(u"0041", -1), std::invalid_argument);
    const struct {
        char16_t in, out;
    } escapes[] = {{u'n', u'\n'}, {u'r', u'\r'}, {u't', u'\t'}, {u'0', u'\0'}, {u'\'', u'\''}, {u'x', u'x'}};
    for (const auto& e : escapes) EXPECT_EQ(UTF8StringUtil::EscapeCharacter(e.in), e.out);
}

}  // namespace
