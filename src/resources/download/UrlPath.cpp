#include "resources/download/UrlPath.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace Qolibs {
namespace {

bool IsPathChar(unsigned char c) {
    return std::isalnum(c) != 0 || std::strchr("-._~!$&'()*+,;=:@/", c) != nullptr;
}

bool IsEscape(const std::string& text, std::size_t at) {
    return at + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[at + 1])) != 0 &&
           std::isxdigit(static_cast<unsigned char>(text[at + 2])) != 0;
}

}  // namespace

std::string EncodeUrlPath(const std::string& url) {
    const std::size_t scheme = url.find("://");
    std::size_t pathStart = scheme == std::string::npos ? 0 : url.find('/', scheme + 3);
    if (pathStart == std::string::npos) return url;
    const std::size_t queryStart = std::min(url.find('?', pathStart), url.find('#', pathStart));
    const std::size_t pathEnd = queryStart == std::string::npos ? url.size() : queryStart;

    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded = url.substr(0, pathStart);
    for (std::size_t i = pathStart; i < pathEnd; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (IsPathChar(c) || (c == '%' && IsEscape(url, i))) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0xF];
        }
    }
    encoded.append(url, pathEnd, std::string::npos);
    return encoded;
}

}  // namespace Qolibs
