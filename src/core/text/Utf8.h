#pragma once
// UTF-8 decoding and encoding of single code points, for the code that works on text as
// characters (log scrambling, HTML references).
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Qolibs {

// The code point of a well-formed UTF-8 sequence at `at` and its length; nothing for a stray,
// overlong or truncated sequence or an encoded surrogate.
std::optional<std::pair<char32_t, std::size_t>> DecodeUtf8(std::string_view text, std::size_t at);

void AppendUtf8(std::string& out, char32_t cp);
// Text as UTF-16 code units, the unit the platform's strings count in; a malformed byte becomes one
// replacement character. FromUtf16 joins surrogate pairs and writes a lone surrogate as U+FFFD.
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view text);

}  // namespace Qolibs
