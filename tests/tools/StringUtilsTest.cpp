// Wildcard matching ("*" any run, "?" one character or none, U+0000 ending either string, case
// folded per UTF-16 unit) and path normalising.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "WildcardRecursion.h"
#include "core/text/Utf8.h"
#include "tools/util/StringUtils.h"

namespace tooltest {
namespace {

using ShaderVariantCollector::StringUtils;

struct WildcardCase {
    std::string src;
    std::string wildcard;
    bool ignoreCase;
    bool matches;
};

TEST(MatchWildcardTest, MatchesTheTableOfCases) {
    using namespace std::string_literals;
    const WildcardCase cases[] = {
        // "?" stands for one character or for none.
        {"ac", "a?c", false, true},
        {"abc", "a?c", false, true},
        {"abbc", "a?c", false, false},
        {"abbc", "a??c", false, true},
        // The empty source matches only patterns of "*" and "?".
        {"", "", false, true},
        {"", "*", false, true},
        {"", "?", false, true},
        {"", "*?", false, true},
        {"", "a", false, false},
        {"a", "", false, false},
        {"abc", "", false, false},
        // "*" runs.
        {"abc", "*", false, true},
        {"abc", "a*", false, true},
        {"abc", "*c", false, true},
        {"abc", "a*c", false, true},
        {"abc", "*b*", false, true},
        {"abc", "b*", false, false},
        {"abc", "*?", false, true},
        {"abc", "*b", false, false},
        {"abcbd", "*b?d", false, true},
        {"aXbXc", "a*b*c", false, true},
        {"abc", "abcd", false, false},
        {"abcd", "abc", false, false},
        // U+0000 ends the source, and the pattern.
        {"a\0b"s, "a", false, true},
        {"a\0b"s, "a*", false, true},
        {"a\0b"s, "a?b", false, false},
        {"ab", "a\0zz"s, false, false},
        {"a", "a\0zz"s, false, true},
        // Case: ASCII and beyond, folded only when asked.
        {"ABC", "a*", false, false},
        {"ABC", "a*", true, true},
        {"abc", "A?C", true, true},
        {"Ärger", "ä*", false, false},
        {"Ärger", "ä*", true, true},
        {"ΣΟΦΊΑ", "σ*α", true, true},
        {"ΣΟΦΊΑ", "σ*α", false, false},
        {"ＡＢ", "ａ?", true, true},
        {"ＡＢ", "ａ?", false, false},
        // "?" and "*" see one UTF-16 unit per character of the basic plane.
        {"äöü", "???", false, true},
        {"äöü", "ä?ü", false, true},
    };
    for (const WildcardCase& c : cases) {
        EXPECT_EQ(StringUtils::MatchWildcard(c.src, c.wildcard, c.ignoreCase), c.matches)
            << "\"" << c.src << "\" against \"" << c.wildcard << "\"" << (c.ignoreCase ? " ignoring case" : "");
    }
}

TEST(MatchWildcardTest, TheComparersFoldCaseOnlyWhenIgnoringIt) {
    EXPECT_TRUE(StringUtils::Char_Equal_Func(u'a', u'a'));
    EXPECT_FALSE(StringUtils::Char_Equal_Func(u'a', u'A'));
    EXPECT_TRUE(StringUtils::Char_Equal_IgnoreCase_Func(u'a', u'A'));
    EXPECT_TRUE(StringUtils::Char_Equal_IgnoreCase_Func(u'Σ', u'σ'));
    EXPECT_FALSE(StringUtils::Char_Equal_IgnoreCase_Func(u'a', u'b'));
}

// Short random strings over {a, b, ?, *}: memory must not change a single answer.
TEST(MatchWildcardTest, AgreesWithPlainRecursionOnRandomStrings) {
    std::mt19937 random(20240601);
    const char alphabet[] = {'a', 'b', '?', '*'};
    const auto draw = [&](std::size_t maxLength, int symbols) {
        std::string text(std::uniform_int_distribution<std::size_t>(0, maxLength)(random), ' ');
        for (char& c : text) c = alphabet[std::uniform_int_distribution<int>(0, symbols - 1)(random)];
        return text;
    };
    int matched = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string src = draw(8, 4);
        const std::string wildcard = draw(8, 4);
        const bool expected =
            WildcardRecursion::Match(Qolibs::ToUtf16(src), Qolibs::ToUtf16(wildcard), StringUtils::Char_Equal_Func);
        ASSERT_EQ(StringUtils::MatchWildcard(src, wildcard, false), expected)
            << "\"" << src << "\" against \"" << wildcard << "\"";
        matched += expected ? 1 : 0;
    }
    // Both outcomes must be well represented for the agreement to mean anything.
    EXPECT_GT(matched, 2000);
    EXPECT_LT(matched, 18000);
}

TEST(StandardisePathTest, TurnsBackslashesAndEndsInASlash) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\\b", "a/b/"}, {"a/", "a/"}, {"", ""}, {"a", "a/"}, {"\\", "/"}, {"c:\\x\\y\\", "c:/x/y/"}, {"/abs/p", "/abs/p/"},
    };
    for (const auto& [init, standard] : cases) EXPECT_EQ(StringUtils::StandardisePath(init), standard) << init;
}

}  // namespace
}  // namespace tooltest
