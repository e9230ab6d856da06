// Addresses go out with every byte that is not a path character percent-encoded as UTF-8.
#include <gtest/gtest.h>

#include "resources/download/UrlPath.h"

namespace {

TEST(UrlPathTest, EncodesOnlyWhatIsNotAPathCharacter) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://h:1/a/b.txt?v=1", "http://h:1/a/b.txt?v=1"},
        {"http://h/a b.txt", "http://h/a%20b.txt"},
        {"http://h/中文.png?v=ab", "http://h/%E4%B8%AD%E6%96%87.png?v=ab"},
        {"http://h/x(HASH-0a).k", "http://h/x(HASH-0a).k"},
        {"http://h/already%20done%zz", "http://h/already%20done%25zz"},
        {"http://h/p?q=a b#f", "http://h/p?q=a b#f"},  // the query stays as built
        {"http://h/a\"<>\\^`{|}", "http://h/a%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"http://h", "http://h"},
    };
    for (const auto& [url, encoded] : cases) EXPECT_EQ(Qolibs::EncodeUrlPath(url), encoded) << url;
}

}  // namespace
