#include "resources/download/UrlPath.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "core/text/PercentEncoding.h"
#include "engine/runtime/Clock.h"

namespace Qolibs {

std::string EncodeUrlPath(const std::string& url) {
    const std::size_t scheme = url.find("://");
    std::size_t pathStart = scheme == std::string::npos ? 0 : url.find('/', scheme + 3);
    if (pathStart == std::string::npos) return url;
    const std::size_t queryStart = std::min(url.find('?', pathStart), url.find('#', pathStart));
    const std::size_t pathEnd = queryStart == std::string::npos ? url.size() : queryStart;

    const std::string_view path = std::string_view(url).substr(pathStart, pathEnd - pathStart);
    return url.substr(0, pathStart) + PercentEncode(path, PercentKeep::Path) + url.substr(pathEnd);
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
