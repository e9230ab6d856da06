#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding) for the text forms of the ciphers.
#include <string>
#include <string_view>

namespace Qolibs {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Blanks and line breaks are skipped, as the platform's decoder does; anything else that is
    // not Base64 throws FormatException.
    static std::string Decode(std::string_view text);
};

}  // namespace Qolibs
