/*
 * Gives a hand-written reader and an ICU pattern one Next: the reader is told where to go on
 * through mFrom, while ICU's matcher remembers its own place.
 */
#include "ui/richtext/MarkupMatcher.h"

#include <algorithm>

namespace Qolibs {

MarkupMatcher::MarkupMatcher(std::u16string_view text, Reader reader) : mText(text), mReader(reader) {}

MarkupMatcher::MarkupMatcher(std::u16string_view text, const icu::RegexPattern* pattern)
    // A read-only view: the text is not copied.
    : mText(text), mUnicode(false, text.data(), static_cast<int32_t>(text.size())) {
    if (pattern == nullptr) return;
    UErrorCode status = U_ZERO_ERROR;
    mMatcher.reset(pattern->matcher(mUnicode, status));
    if (U_FAILURE(status)) mMatcher.reset();
}

bool MarkupMatcher::Next(MarkupMatch& match) {
    match.Clear();
    if (mReader != nullptr) {
        if (mFrom > mText.size() || !mReader(mText, mFrom, match)) return false;
        // A match of the default readers is not empty, so the next search starts further on and
        // the walk ends.
        mFrom = static_cast<std::size_t>(match.end[0]);
        return true;
    }
    UErrorCode status = U_ZERO_ERROR;
    if (!mMatcher || !mMatcher->find(status) || U_FAILURE(status)) return false;
    match.groupCount = mMatcher->groupCount();
    // groupCount keeps the pattern's full number even where spans past group 6 are dropped.
    for (int group = 0; group <= std::min(match.groupCount, MarkupMatch::kKept - 1); ++group) {
        match.start[group] = mMatcher->start(group, status);
        match.end[group] = mMatcher->end(group, status);
    }
    return U_SUCCESS(status);
}

}  // namespace Qolibs
