/*
 * Matches UTF-16 text against a pattern of literals, '?' and '*', comparing literals through the
 * caller's function. Literals are consumed in a loop, and recursion tries the choices a wildcard
 * leaves open. Either string ends at its size or at its first NUL as far as the end test is
 * concerned.
 */
#pragma once
// The wildcard matcher written as plain backtracking recursion without memory: the reference the
// memoised matcher must agree with, and the baseline its benchmark is measured against.
#include <cstddef>
#include <string_view>

namespace tooltest {

class WildcardRecursion {
public:
    using Equal = bool (*)(char16_t, char16_t);

    static bool Match(std::u16string_view src, std::u16string_view wildcard, Equal equal) {
        return Walk(src, 0, wildcard, 0, equal);
    }

private:
    static bool Ends(std::u16string_view text, std::size_t at) { return at >= text.size() || text[at] == u'\0'; }
    static bool Wild(char16_t c) { return c == u'*' || c == u'?'; }

    static bool Walk(std::u16string_view src, std::size_t s, std::u16string_view wild, std::size_t w, Equal equal) {
        for (;;) {
            for (; s < src.size() && !Ends(wild, w) && !Wild(wild[w]); ++s, ++w) {
                if (!equal(src[s], wild[w])) return false;
            }
            if (Ends(src, s)) {
                for (; !Ends(wild, w); ++w) {
                    if (!Wild(wild[w])) return false;
                }
                return true;
            }
            if (Ends(wild, w)) return false;
            // A '?' takes one character or none. For "ab" against "a?b", taking 'b' leaves the
            // pattern's own 'b' unmatched, so the loop goes on from the same character with the
            // '?' dropped and matches.
            if (wild[w] == u'?') {
                ++w;
                if (Walk(src, s + 1, wild, w, equal)) return true;
                continue;
            }
            while (!Ends(wild, w) && Wild(wild[w])) ++w;
            if (Ends(wild, w)) return true;
            // The pattern now starts with a literal, so an empty remainder of the text cannot
            // match and need not be tried.
            for (; !Ends(src, s); ++s) {
                if (Walk(src, s, wild, w, equal)) return true;
            }
            return false;
        }
    }
};

}  // namespace tooltest
