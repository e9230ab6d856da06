#pragma once
// UTF-8 text as the UTF-16 units the layout reads. A malformed sequence (a stray continuation
// byte, a truncated or overlong sequence, a surrogate or a value above U+10FFFF) becomes one
// U+FFFD per byte it covers, so that a bad label still shows where it went wrong.
#include <string>
#include <string_view>

namespace engine {

std::u16string Utf16FromUtf8(std::string_view text);

}  // namespace engine
