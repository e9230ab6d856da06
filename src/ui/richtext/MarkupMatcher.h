#pragma once
// Walks the matches of a markup pattern along one text, in order, each searched for from the end
// of the last (as a regular expression's find does): a default pattern through its hand-written
// reader, a pattern a script set through ICU. The text must outlive the matcher and stay
// unchanged while it is read. Main thread only.
#include <cstddef>
#include <memory>
#include <string_view>

#include <unicode/regex.h>

#include "ui/richtext/MarkupMatch.h"

namespace Qolibs {

class MarkupMatcher {
public:
    using Reader = bool (*)(std::u16string_view text, std::size_t from, MarkupMatch& match);

    MarkupMatcher(std::u16string_view text, Reader reader);
    // A null pattern (one that did not compile) matches nothing.
    MarkupMatcher(std::u16string_view text, const icu::RegexPattern* pattern);
    // ICU's matcher keeps the address of the view it reads: made in place, never moved.
    MarkupMatcher(const MarkupMatcher&) = delete;
    MarkupMatcher& operator=(const MarkupMatcher&) = delete;

    // The next match, or false when there is none.
    bool Next(MarkupMatch& match);

private:
    std::u16string_view mText;
    Reader mReader = nullptr;
    std::size_t mFrom = 0;
    icu::UnicodeString mUnicode;
    std::unique_ptr<icu::RegexMatcher> mMatcher;
};

}  // namespace Qolibs
