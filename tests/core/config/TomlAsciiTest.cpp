#include "core/config/TomlAscii.h"

#include <gtest/gtest.h>

namespace {

using Qolibs::ToTomlAscii;

struct Rewritten {
    const char* file;
    const char* parserText;
};

TEST(TomlAsciiTest, TheParserGetsAsciiWithTheFilesMeaning) {
    const Rewritten cases[] = {
        {"a = \"plain\" # plain\n", "a = \"plain\" # plain\n"},
        {"a = \"中文 \\\" ﻻ\"\n", "a = \"\\u4E2D\\u6587 \\\" \\uFEFB\"\n"},
        {"a = \"😀\"", "a = \"\\U0001F600\""},
        // A line-ending backslash before a character from U+0080 up on the next line.
        {"a = \"\"\"zh\\\n  \xEF\xBB\xBE\"\"\"", "a = \"\"\"zh\\\n  \\uFEFE\"\"\""},
        // Literal strings become basic strings: their backslashes and double quotes are escaped.
        {"a = 'C:\\dir \"é\"'", "a = \"C:\\\\dir \\\"\\u00E9\\\"\""},
        {"'k.é' = 1", "\"k.\\u00E9\" = 1"},
        // Multi-line strings keep up to two quotes before their closing delimiter.
        {"a = '''x'''''\nb = 1", "a = \"\"\"x''\"\"\"\nb = 1"},
        {"a = \"\"\"x\"\"\"\"\"\nb = 1", "a = \"\"\"x\"\"\"\"\"\nb = 1"},
        {"a = '''it's \"q\"'''", "a = \"\"\"it's \\\"q\\\"\"\"\""},
        // Comments carry no value: one '?' per character.
        {"# réglages ¡\na = 1 # ﻻ", "# r?glages ?\na = 1 # ?"},
        // A leading byte-order mark is dropped, as the parser would.
        {"\xEF\xBB\xBF" "a = 1", "a = 1"},
        // A quote where no string can start is not text: what follows is looked at as it is.
        {"a = 1x'y'", "a = 1x'y'"},
        // An unclosed one-line string ends at its line.
        {"a = 'x\nb = \"y", "a = \"x\nb = \"y"},
    };
    for (const auto& c : cases) {
        const auto result = ToTomlAscii(c.file);
        EXPECT_EQ(result.refusedAt, std::string::npos) << c.file;
        EXPECT_EQ(result.text, c.parserText) << c.file;
        for (const char byte : result.text) EXPECT_LT(static_cast<unsigned char>(byte), 0x80) << c.file;
    }
}

struct Refused {
    const char* file;
    std::size_t at;
};

TEST(TomlAsciiTest, RefusesWhatNoTomlFileHolds) {
    const Refused cases[] = {
        {"3\xEF\xBB\xBBs = 1", 1},             // outside strings and comments
        {"a = 1 \xC2\xA1", 6},
        // Inside a bare value the parser scans ahead, past what looks like a string to us.
        {"a = 1H\x07" "0''\\\\=\"\"\"\\\\\\\xEF\xBB\xBF", 19},
        {"a = \"\\\xC3\xA9\"", 6},             // no escape starts with a character from U+0080 up
        {"a = \"\xC3\"", 5},                   // truncated UTF-8
        {"a = \"\xED\xA0\x80\"", 5},           // an encoded surrogate
        {"# \xC0\xAF\n", 2},                   // overlong, in a comment
        {"\xEF\xBB\xBF\xEF\xBB\xBF", 3},       // a second byte-order mark is text
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToTomlAscii(c.file).refusedAt, c.at) << c.file;
    }
}

}  // namespace
