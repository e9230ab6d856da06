// The hand-written readers of the default markup patterns against ICU running the same patterns:
// every match of a text, with every group's span, must be the same, on the texts where the
// patterns' greedy parts give back what they took.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/Utf8.h"
#include "ui/richtext/DefaultPatterns.h"
#include "ui/richtext/MarkupMatcher.h"
#include "ui/richtext/RichTextManager.h"

namespace Qolibs {
namespace {

std::unique_ptr<icu::RegexPattern> Compile(const std::string& pattern) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where;
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(pattern), 0, where, status));
    EXPECT_TRUE(U_SUCCESS(status)) << pattern;
    return compiled;
}

// Every match along the text, as its groups' spans.
std::vector<MarkupMatch> All(MarkupMatcher& matcher) {
    std::vector<MarkupMatch> found;
    MarkupMatch match;
    while (matcher.Next(match)) found.push_back(match);
    return found;
}

void ExpectSameMatches(const std::u16string& text, MarkupMatcher::Reader reader, const icu::RegexPattern& pattern) {
    MarkupMatcher byHand(text, reader);
    MarkupMatcher byIcu(text, &pattern);
    const std::vector<MarkupMatch> hand = All(byHand);
    const std::vector<MarkupMatch> icu = All(byIcu);
    ASSERT_EQ(hand.size(), icu.size());
    for (std::size_t m = 0; m < hand.size(); ++m) {
        SCOPED_TRACE("match " + std::to_string(m));
        EXPECT_EQ(hand[m].groupCount, icu[m].groupCount);
        for (int group = 0; group < MarkupMatch::kKept; ++group) {
            EXPECT_EQ(hand[m].start[group], icu[m].start[group]) << "group " << group;
            EXPECT_EQ(hand[m].end[group], icu[m].end[group]) << "group " << group;
        }
    }
}

class RichTextPatternsTest : public ::testing::Test {
protected:
    void SetUp() override { RichTextManager::ResetInstance(); }
    void TearDown() override { RichTextManager::ResetInstance(); }
};

TEST_F(RichTextPatternsTest, TheTagReaderMatchesAsThePatternDoes) {
    const auto pattern = Compile(RichTextManager::Instance()->RegexTag());
    ASSERT_NE(pattern, nullptr);
    for (const char* text : {
             "a<smile>b", "<smile|40|20>", "<smile|40>", "<0x01|#ff0000|shop=Go>", "<0x01|shop=Go>",
             "<0x02|64|32=ui/icon/a.png>", "<0x02|64|32|ui/shop=ui/icon/a.png><0x04|a=b>",
             // The colour given back: what follows it is no tail.
             "<a|#abcdefg>", "<a|#abcdef=>", "<a|#abcdef|>",
             // Sizes given back, down to none.
             "<a|12|34x>", "<a|12|34|56>", "<a|1x>", "<a|1|2|#00ff00|u=l>", "<a|1|2|3|4>",
             // Tails that do not close, or close on nothing.
             "<a|>", "<a=>", "<a|=b>", "<a|b=>", "<a|b=c", "x<a|12", "<a|b", "<a=b<c>d>", "<a|b<c=d>",
             // Titles and colours out of their classes.
             "<>", "<a>", "<a", "a>", "<<a>>", "<a b>", "<中>", "<a|😀>", "<a|#ABCDEF>", "<a|#abcde>",
             "<a|#ffffff=x>", "<a|#ffffff|x=y>", "<a|x=y=z>", "<a=b|c>", "<a|b\nc>", "<a=\n>",
             // Several in a row, one inside another's tail.
             "<smile><wink>", "<0x01|u=<b>>", "<a|<b>>", "<a><b|1|2|3>c<d=e>",
         }) {
        SCOPED_TRACE(text);
        ExpectSameMatches(ToUtf16(text), FindDefaultTag, *pattern);
    }
}

TEST_F(RichTextPatternsTest, TheUnderlineReaderMatchesAsThePatternDoes) {
    const auto pattern = Compile(RichTextManager::Instance()->RegexEffect());
    ASSERT_NE(pattern, nullptr);
    for (const char* text : {
             "x<material=UnderLine|>abc</material>", "<material=UnderLine|#00ff00>d</material>",
             "<material=UnderLine|#zzzzzz>f</material>", "<material=UnderLine|#00ff00x>f</material>",
             "<material=A|></material>", "<material=A|>😀</material>", "<material=A|>a😀b</material>",
             "<material=|>x</material>", "<material=A>x</material>", "<material=A|>x", "<material=A|>x</material",
             // A line terminator stops the run; the next opening may still match.
             "<material=A|>a\nb</material>", "<material=A|>a\rb</material>", "<material=A|>a\u2028b</material>",
             "<material=A|>a\u0085b</material>", "<material=A|>a\u000bb</material>",
             "<material=A|>a\nb<material=B|>c</material>",
             // The content runs to the first close, never past it.
             "<material=A|>x<material=B|>y</material></material>",
             "<material=A|>x</material><material=B|#0a0b0c>y</material>", "<material=A|>a<b>c</material>",
             "<material=A|#00ff00></material>",
         }) {
        SCOPED_TRACE(text);
        ExpectSameMatches(ToUtf16(text), FindDefaultEffect, *pattern);
    }
}

}  // namespace
}  // namespace Qolibs
