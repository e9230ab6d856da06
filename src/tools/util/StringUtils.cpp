/*
 * Matches text against wildcard patterns and normalises paths. MatchWildcard converts both strings
 * to UTF-16 and starts a Matcher at their beginnings. There, Walk consumes literals in a loop and
 * hands the open choices at a wildcard to Match, which calls Walk again and records the positions
 * that failed.
 */
#include "tools/util/StringUtils.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "core/text/Utf8.h"

namespace ShaderVariantCollector {
namespace {

bool CharEqual(char16_t l, char16_t r) { return l == r; }

bool CharEqualIgnoreCase(char16_t l, char16_t r) {
    // A locale object of its own, made once: the process locale stays as it is.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return l == r || towlower_l(static_cast<wint_t>(l), utf8) == towlower_l(static_cast<wint_t>(r), utf8);
}

class Matcher {
public:
    // Keeps views only, so both strings must outlive the matcher. The extra row and column give
    // the end positions a slot: lengths 3 and 2 need 12, and (3, 2) uses slot 3 * 3 + 2 = 11.
    Matcher(std::u16string_view src, std::u16string_view wildcard, StringUtils::CharEqualFunc equal)
        : mSrc(src), mWild(wildcard), mEqual(equal), mFailed((src.size() + 1) * (wildcard.size() + 1), 0) {}

    // Whether the source from s matches the pattern from w. The reference into mFailed survives
    // the recursion because the vector is never resized.
    bool Match(std::size_t s, std::size_t w) {
        // A result depends only on (s, w); successes end the whole match, so only failures recur.
        char& failed = mFailed[s * (mWild.size() + 1) + w];
        if (failed) return false;
        const bool matched = Walk(s, w);
        failed = matched ? 0 : 1;
        return matched;
    }

private:
    bool SrcEnds(std::size_t s) const { return s >= mSrc.size() || mSrc[s] == u'\0'; }
    bool WildEnds(std::size_t w) const { return w >= mWild.size() || mWild[w] == u'\0'; }
    bool IsWild(std::size_t w) const { return mWild[w] == u'*' || mWild[w] == u'?'; }

    bool Walk(std::size_t s, std::size_t w) {
        for (;;) {
            while (s < mSrc.size() && !WildEnds(w) && !IsWild(w)) {
                if (!mEqual(mSrc[s], mWild[w])) return false;
                ++s;
                ++w;
            }
            // With the source used up, remaining wildcards can stand for nothing, so "a" matches
            // "a*?" but not "a*b".
            if (SrcEnds(s)) {
                while (!WildEnds(w) && IsWild(w)) ++w;
                return WildEnds(w);
            }
            if (WildEnds(w)) return false;
            // Tries "?" as one character first, then as none by going on with s unchanged: "ac"
            // against "a?c" fails with "c" consumed and succeeds without.
            if (mWild[w] == u'?') {
                ++w;
                if (Match(s + 1, w)) return true;
                continue;
            }
            while (!WildEnds(w) && IsWild(w)) ++w;
            // Wildcards directly after "*" add nothing to it; if the pattern ends here, "*" takes
            // the rest of the source.
            if (WildEnds(w)) return true;
            // The remaining pattern starts with a literal, so the empty end of the source need not
            // be tried. For "abab" against "*ab", positions 0 and 1 fail and 2 matches.
            for (; !SrcEnds(s); ++s) {
                if (Match(s, w)) return true;
            }
            return false;
        }
    }

    std::u16string_view mSrc;
    std::u16string_view mWild;
    StringUtils::CharEqualFunc mEqual;
    std::vector<char> mFailed;  // by s * (pattern length + 1) + w
};

}  // namespace

const StringUtils::CharEqualFunc StringUtils::Char_Equal_Func = &CharEqual;
const StringUtils::CharEqualFunc StringUtils::Char_Equal_IgnoreCase_Func = &CharEqualIgnoreCase;

bool StringUtils::MatchWildcard(std::string_view src, std::string_view wildcard, bool ingoreCase) {
    const std::u16string source = Qolibs::ToUtf16(src);
    const std::u16string pattern = Qolibs::ToUtf16(wildcard);
    return Matcher(source, pattern, ingoreCase ? Char_Equal_IgnoreCase_Func : Char_Equal_Func).Match(0, 0);
}

std::string StringUtils::StandardisePath(std::string_view init) {
    std::string path(init);
    std::replace(path.begin(), path.end(), '\\', '/');
    // An empty path stays empty; adding "/" would turn it into the root.
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

}  // namespace ShaderVariantCollector
