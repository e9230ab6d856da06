// The scrambled text of a record, pinned against the rule it follows: the text as UTF-16 code
// units (a malformed byte one replacement character), each unit XORed with the key, written back
// as UTF-8. The cases are the ones a scrambler may take apart: ASCII runs, characters of each
// length, malformed bytes, and keys that move a character to another length.
#include "core/log/Log.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/text/Utf8.h"

namespace {

std::string ByTheRule(const std::string& text, std::uint8_t key) {
    std::u16string units = Qolibs::ToUtf16(text);
    for (char16_t& unit : units) unit ^= key;
    return Qolibs::FromUtf16(units);
}

TEST(LogTest, ScrambledTextFollowsTheUnitRuleForEveryKindOfCharacter) {
    struct Case {
        const char* what;
        std::string text;
        std::uint8_t key;
        std::optional<std::string> expected;  // the bytes, where they are worth spelling out
    };
    const Case cases[] = {
        {"empty", "", 0x35, ""},
        {"ASCII only", "abc xyz", 0x20, std::string("ABC\0XYZ", 7)},
        {"ASCII with a key of zero", "plain", 0x00, "plain"},
        {"a key with the high bit turns ASCII into 2-byte characters", "A~", 0xA5, "\xC3\xA4\xC3\x9B"},
        {"a key that turns a 2-byte character into ASCII", "\xC3\xA9", 0x80, "i"},
        {"2-byte characters amid ASCII runs",
         "ab\xC3\xA9\xC3\xBC"
         "cd\xC3\xB1",
         0x35,
         {}},
        {"a 3-byte character", "\xE2\x82\xAC", 0x0F, "\xE2\x82\xA3"},
        {"3-byte characters amid ASCII runs",
         "x\xE2\x82\xAC"
         "yz\xE4\xB8\xAD\xE6\x96\x87!",
         0x35,
         {}},
        {"a 4-byte character", "\xF0\x9F\x98\x80", 0x01, "\xF0\x9F\x88\x81"},
        {"4-byte characters amid ASCII runs", "go \xF0\x9F\x98\x80\xF0\x90\x80\x80 now", 0x5A, {}},
        {"the last character of the code space", "\xF4\x8F\xBF\xBF", 0xFF, {}},
        {"a stray continuation byte", "a\x80z", 0x01, "`\xEF\xBF\xBC{"},
        {"a lead byte cut off at the end", "ab\xE2\x82", 0x35, {}},
        {"a lead byte followed by ASCII", "\xC3(x", 0x35, {}},
        {"an overlong encoding", "\xC0\xAF\xE0\x80\xAF", 0x35, {}},
        {"an encoded surrogate", "\xED\xA0\x80", 0x35, {}},
        {"bytes that never start a character", "\xF5\xFE\xFF", 0x35, {}},
        {"malformed bytes under a key with the high bit", "A\xFF\xC3\xA9\xF0\x9F\x98", 0xA5, {}},
        {"every character kind under a key with the high bit", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z", 0xFF, {}},
        {"a line feed and a tab", "line\n\tnext", 0x35, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string scrambled = Qolibs::ScrambleLogText(c.text, c.key);
        EXPECT_EQ(scrambled, ByTheRule(c.text, c.key));
        if (c.expected) {
            EXPECT_EQ(scrambled, *c.expected);
        }
    }
}

}  // namespace
