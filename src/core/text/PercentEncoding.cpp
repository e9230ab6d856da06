#include "core/text/PercentEncoding.h"

#include <cstring>

#include "core/text/Hex.h"

namespace Qolibs {
namespace {

bool IsAlphaNumeric(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool IsEscape(std::string_view text, std::size_t at) {
    return text[at] == '%' && at + 2 < text.size() && HexDigitValue(text[at + 1]) >= 0 && HexDigitValue(text[at + 2]) >= 0;
}

bool Keeps(PercentKeep keep, std::string_view text, std::size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    switch (keep) {
        case PercentKeep::Ascii: return c < 0x80;
        case PercentKeep::Unreserved: return IsAlphaNumeric(c) || (c != '\0' && std::strchr("-._~", c) != nullptr);
        case PercentKeep::Path:
            return IsAlphaNumeric(c) || (c != '\0' && std::strchr("-._~!$&'()*+,;=:@/", c) != nullptr) ||
                   IsEscape(text, at);
    }
    return false;
}

}  // namespace

std::string PercentEncode(std::string_view text, PercentKeep keep) {
    std::string encoded;
    encoded.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (Keeps(keep, text, at)) {
            encoded += text[at];
        } else {
            encoded += '%';
            AppendHexByte(encoded, static_cast<unsigned char>(text[at]));
        }
    }
    return encoded;
}

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            decoded += text[at];
            continue;
        }
        if (!IsEscape(text, at)) return std::nullopt;
        decoded += static_cast<char>(HexDigitValue(text[at + 1]) * 16 + HexDigitValue(text[at + 2]));
        at += 2;
    }
    return decoded;
}

}  // namespace Qolibs
