#include "resources/download/UrlPath.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/runtime/Clock.h"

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

std::string LocalTimeDigits() {
    const auto now = engine::WallClock::Now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    char withMillis[40];
    std::snprintf(withMillis, sizeof withMillis, "%s%03d", text, static_cast<int>(millis));
    return withMillis;
}

std::string CombineUrls(const std::string& baseUrl, const std::string& relativeUrl) {
    if (baseUrl.empty()) return relativeUrl;
    if (relativeUrl.empty()) return baseUrl;
    const std::size_t baseEnd = baseUrl.find_last_not_of('/');
    const std::size_t relativeStart = relativeUrl.find_first_not_of('/');
    const std::string base = baseEnd == std::string::npos ? std::string() : baseUrl.substr(0, baseEnd + 1);
    const std::string relative = relativeStart == std::string::npos ? std::string() : relativeUrl.substr(relativeStart);
    return base + "/" + relative;
}

}  // namespace Qolibs
