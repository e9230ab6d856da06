/*
 * Checks the word filter from its unloaded state through loading, searching and masking. The
 * fixture puts a word list into a fake loader behind the process-wide cache, and Init reads it
 * from there and reports through a callback before it returns. The filter object is new for each
 * test, while the cache and its loader are shared, so teardown clears both. Until a list has
 * loaded, the checks reject any text, but masking hands the text back unchanged.
 */
#include "ui/FilterWordMgr.h"

#include <gtest/gtest.h>

#include "core/LogCapture.h"
#include "resources/cache/ResMgr.h"
#include "resources/support/FakeLoader.h"

namespace {

// A word list behind the process-wide cache, loaded into a fresh filter.
class FilterWordMgrTest : public ::testing::Test {
protected:
    void SetUp() override { Qolibs::ResMgr::Ins()->SetLoader(loader); }
    void TearDown() override {
        Qolibs::ResMgr::Ins()->Clear(true, true);
        Qolibs::ResMgr::Ins()->SetLoader(nullptr);
    }
    bool Load(const std::string& words) {
        // The asset has to be in place before Init, which loads it during the call.
        loader->assets[Qolibs::FilterWordMgr::FilterWordPath] = std::make_shared<engine::TextAsset>("filterWord.txt", words);
        bool result = false;
        bool called = false;
        // The lambda captures locals by reference, which works because the callback runs before
        // this function returns.
        filter.Init([&](bool ok) {
            called = true;
            result = ok;
        });
        EXPECT_TRUE(called) << "the callback runs before Init returns";
        return result;
    }

    std::shared_ptr<qotest::FakeLoader> loader = std::make_shared<qotest::FakeLoader>();
    Qolibs::FilterWordMgr filter;
};

TEST_F(FilterWordMgrTest, BeforeTheListLoadsEveryTextIsIllegal) {
    EXPECT_TRUE(filter.HasFilterWord(""));
    EXPECT_TRUE(filter.HasIllegalWord("plain"));
    qotest::LogCapture log;
    bool result = true;
    // No asset was registered, so loading fails with one warning and the filter stays in its
    // rejecting state.
    filter.Init([&](bool ok) { result = ok; });
    EXPECT_FALSE(result);
    EXPECT_EQ(log.Count(engine::LogType::Warning, "屏蔽词配置读取出错"), 1);
    EXPECT_TRUE(filter.HasFilterWord("plain"));
    EXPECT_EQ(filter.Filter("abc"), "abc");
    EXPECT_EQ(filter.GetAllSensitiveWords("abc"), std::nullopt);
}

TEST_F(FilterWordMgrTest, WordsSplitAtEitherLineEndAndSortIntoClasses) {
    // Blanks around a word are trimmed, and the blank line that \r\r\n leaves adds no empty word.
    ASSERT_TRUE(Load("abc\r\n 中国 \r\nx.y\nfoo\r\r\n"));
    EXPECT_EQ(filter.FilterWordList(), (std::vector<std::string>{"abc", "中国", "x.y", "foo"}));
    // The hits do not come in the order of the text: foo stands first there but is returned
    // second.
    EXPECT_EQ(filter.GetAllSensitiveWords("foo and abc"), (std::vector<std::string>{"abc", "foo"}));
    EXPECT_EQ(filter.GetAllSensitiveWords(""), std::nullopt);
    EXPECT_EQ(filter.GetAllSensitiveWords("clean"), std::nullopt);
}

TEST_F(FilterWordMgrTest, ChecksAndMasks) {
    ASSERT_TRUE(Load("abc\r\n中国\r\nr2\r\nAb"));
    struct Case {
        const char* text;
        const char* filtered;
    };
    // The mask replaces the characters of a word one for one and leaves the separators between
    // them, so "a-b-c" becomes "*-*-*". A Chinese character counts as one star, not one per byte.
    const Case cases[] = {
        {"xabcx", "x***x"},
        {"a-b-c", "*-*-*"},         // English gap pass
        {"中 国", "* *"},            // Chinese gap pass
        {"中a国", "*a*"},
        {"r / 2", "* / *"},         // a sign-class word spread by signs and blanks
        {"ABC", "***"},             // the gap pass compares lower-cased text
        {"a b", "a b"},
        {"abcabc", "******"},
    };
    for (const Case& c : cases) EXPECT_EQ(filter.Filter(c.text), c.filtered) << c.text;

    EXPECT_FALSE(filter.HasIllegalWord("a b"));
    // A dot or a backslash makes a text illegal although no listed word contains it; a blank does
    // not.
    EXPECT_TRUE(filter.HasIllegalWord("a.b"));
    EXPECT_TRUE(filter.HasIllegalWord("a\\b"));
    EXPECT_TRUE(filter.HasFilterWord("xabc"));
    EXPECT_FALSE(filter.HasFilterWord("ABC"));  // presence is case-sensitive
    // Names are held to a stricter rule: a blank or an underscore is refused, while letters,
    // digits and Chinese characters pass.
    EXPECT_TRUE(filter.HasReNameFilterWord("a name"));
    EXPECT_TRUE(filter.HasReNameFilterWord("a_name"));
    EXPECT_FALSE(filter.HasReNameFilterWord("Name1中"));
}

TEST_F(FilterWordMgrTest, AWordOfStarsDoesNotStallTheGapPass) {
    // Masking this word yields the word again, so a pass that repeats until nothing matches would
    // not end.
    ASSERT_TRUE(Load("**\r\nok"));
    EXPECT_EQ(filter.Filter("a**b"), "a**b");
}

}  // namespace
