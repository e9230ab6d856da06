#pragma once
// Reading code points out of UTF-16 text, as the font and the layout both must.
#include <cstddef>
#include <string_view>

namespace engine {

inline bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The code point that starts at unit i: a high surrogate followed by a low one joins with it
// (two units); any other unit, a lone surrogate included, stands for itself (one unit).
inline char32_t CodePointAt(std::u16string_view text, std::size_t i, std::size_t& units) {
    const char16_t unit = text[i];
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
        units = 2;
        return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    units = 1;
    return unit;
}

}  // namespace engine
