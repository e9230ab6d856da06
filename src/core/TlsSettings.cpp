#include "core/TlsSettings.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>

namespace Qolibs {
namespace {
std::atomic<int> gFlags{0};
std::mutex gCaMutex;
std::string gCaFile;

// The lowest and the highest version the flags permit, as libcurl's bounds.
long VersionBounds(int flags) {
    struct Version {
        int flag;
        long min;
        long max;
    };
    static constexpr Version kVersions[] = {
        {TlsSettings::Tls10, CURL_SSLVERSION_TLSv1_0, CURL_SSLVERSION_MAX_TLSv1_0},
        {TlsSettings::Tls11, CURL_SSLVERSION_TLSv1_1, CURL_SSLVERSION_MAX_TLSv1_1},
        {TlsSettings::Tls12, CURL_SSLVERSION_TLSv1_2, CURL_SSLVERSION_MAX_TLSv1_2},
    };
    long min = CURL_SSLVERSION_DEFAULT;
    long max = CURL_SSLVERSION_MAX_DEFAULT;
    for (const Version& version : kVersions) {
        if ((flags & version.flag) != version.flag) continue;
        if (min == CURL_SSLVERSION_DEFAULT) min = version.min;
        max = version.max;
    }
    return min | max;
}
}  // namespace

int TlsSettings::ProtocolFlags() { return gFlags.load(); }
void TlsSettings::SetProtocolFlags(int flags) { gFlags.store(flags); }

std::string TlsSettings::CaFile() {
    std::lock_guard lock(gCaMutex);
    return gCaFile;
}

void TlsSettings::SetCaFile(std::string path) {
    std::lock_guard lock(gCaMutex);
    gCaFile = std::move(path);
}

void TlsSettings::Apply(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_SSLVERSION, VersionBounds(ProtocolFlags()));
    if (const std::string ca = CaFile(); !ca.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, ca.c_str());
}

}  // namespace Qolibs
