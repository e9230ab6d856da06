#include "ui/richtext/DefaultPatterns.h"

namespace Qolibs {
namespace {

constexpr std::size_t npos = std::u16string_view::npos;

bool IsAlnum(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool IsLowerHex(char16_t c) { return IsDigit(c) || (c >= u'a' && c <= u'f'); }

// The characters a pattern's "." does not match without the dot-all flag.
bool IsLineTerminator(char16_t c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

template <class Test>
std::size_t Skip(std::u16string_view text, std::size_t at, Test test) {
    while (at < text.size() && test(text[at])) ++at;
    return at;
}

// "#" and six lowercase hex digits at `at`.
bool IsColour(std::u16string_view text, std::size_t at) {
    if (at + 7 > text.size() || text[at] != u'#') return false;
    for (std::size_t i = at + 1; i < at + 7; ++i) {
        if (!IsLowerHex(text[i])) return false;
    }
    return true;
}

// The tag's tail "(\|[^=>]+)?(=[^>]+)?>" at `at`: one past its '>', or npos. Each class runs
// to the first character it excludes, and the one after it must be what follows, so no shorter
// run can match where the longest does not: the tail has one reading or none.
std::size_t ReadTail(std::u16string_view text, std::size_t at, MarkupMatch& match) {
    match.start[5] = match.end[5] = match.start[6] = match.end[6] = -1;
    if (at < text.size() && text[at] == u'|') {
        const std::size_t stop = text.find_first_of(u"=>", at + 1);
        if (stop == npos || stop == at + 1) return npos;
        match.Set(5, at, stop);
        at = stop;
    }
    if (at < text.size() && text[at] == u'=') {
        const std::size_t close = text.find(u'>', at + 1);
        if (close == npos || close == at + 1) return npos;
        match.Set(6, at, close);
        at = close;
    }
    return at < text.size() && text[at] == u'>' ? at + 1 : npos;
}

// A tag opening at `open` (a '<'): the sizes as many as will go first, the colour before none,
// as the greedy pattern backtracks.
bool ReadTag(std::u16string_view text, std::size_t open, MarkupMatch& match) {
    const std::size_t title = Skip(text, open + 1, IsAlnum);
    if (title == open + 1) return false;
    std::size_t after[3] = {title, 0, 0};  // the end of the sizes, for none, one and two of them
    std::size_t sizes = 0;
    while (sizes < 2 && after[sizes] < text.size() && text[after[sizes]] == u'|') {
        const std::size_t digits = Skip(text, after[sizes] + 1, IsDigit);
        if (digits == after[sizes] + 1) break;
        after[++sizes] = digits;
    }
    for (std::size_t used = sizes + 1; used-- > 0;) {
        const std::size_t numbers = after[used];
        const bool colour = numbers < text.size() && text[numbers] == u'|' && IsColour(text, numbers + 1);
        for (const bool withColour : {true, false}) {
            if (withColour && !colour) continue;
            const std::size_t end = ReadTail(text, withColour ? numbers + 8 : numbers, match);
            if (end == npos) continue;
            match.Set(0, open, end);
            match.Set(1, open + 1, title);
            match.Set(2, title, numbers);
            if (used > 0)
                match.Set(3, after[used - 1], numbers);
            else
                match.start[3] = match.end[3] = -1;
            if (withColour)
                match.Set(4, numbers, numbers + 8);
            else
                match.start[4] = match.end[4] = -1;
            return true;
        }
    }
    return false;
}

// An underline run opening at `open` (a "<material="): its content runs to the first close,
// which no line terminator may come before.
bool ReadEffect(std::u16string_view text, std::size_t open, MarkupMatch& match) {
    constexpr std::u16string_view kOpen = u"<material=";
    constexpr std::u16string_view kClose = u"</material>";
    const std::size_t name = open + kOpen.size();
    const std::size_t sign = Skip(text, name, IsAlnum);
    if (sign == name || sign >= text.size() || text[sign] != u'|') return false;
    std::size_t content = sign + 1;
    const bool colour = IsColour(text, content) && content + 7 < text.size() && text[content + 7] == u'>';
    if (colour) {
        match.Set(2, content, content + 7);
        content += 8;
    } else if (content < text.size() && text[content] == u'>') {
        match.start[2] = match.end[2] = -1;
        content += 1;
    } else {
        return false;
    }
    const std::size_t close = text.find(kClose, content);
    if (close == npos) return false;
    for (std::size_t i = content; i < close; ++i) {
        if (IsLineTerminator(text[i])) return false;
    }
    match.Set(0, open, close + kClose.size());
    match.Set(1, name, sign);
    match.Set(3, content, close);
    // The last character read, a pair counting as one.
    if (close == content) {
        match.start[4] = match.end[4] = -1;
    } else {
        const bool pair = close - content >= 2 && text[close - 1] >= 0xDC00 && text[close - 1] <= 0xDFFF &&
                          text[close - 2] >= 0xD800 && text[close - 2] <= 0xDBFF;
        match.Set(4, close - (pair ? 2 : 1), close);
    }
    match.start[5] = match.end[5] = match.start[6] = match.end[6] = -1;
    return true;
}

}  // namespace

bool FindDefaultTag(std::u16string_view text, std::size_t from, MarkupMatch& match) {
    match.groupCount = 6;
    for (std::size_t open = text.find(u'<', from); open != npos; open = text.find(u'<', open + 1)) {
        if (ReadTag(text, open, match)) return true;
    }
    return false;
}

bool FindDefaultEffect(std::u16string_view text, std::size_t from, MarkupMatch& match) {
    match.groupCount = 4;
    for (std::size_t open = text.find(u"<material=", from); open != npos; open = text.find(u"<material=", open + 1)) {
        if (ReadEffect(text, open, match)) return true;
    }
    return false;
}

}  // namespace Qolibs
