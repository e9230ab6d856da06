/*
 * Collects a curl transfer into a CurlReply. Attach hands curl the reply's own address, so the
 * reply must not move or be destroyed before the transfer ends.
 */
#include "core/CurlReply.h"

#include <curl/curl.h>

#include <stdexcept>

namespace Qolibs {
namespace {
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* reply = static_cast<CurlReply*>(user);
    const size_t bytes = size * count;
    // Tested before appending, so the body never grows past the limit. Returning 0 for a non-empty
    // block makes curl abort the transfer, and tooLarge records why.
    if (reply->body.size() + bytes > reply->maxBodyBytes) {
        reply->tooLarge = true;
        return 0;
    }
    reply->body.append(data, bytes);
    return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* reply = static_cast<CurlReply*>(user);
    const size_t bytes = size * count;
    std::string line(data, bytes);
    // Each response in a redirect chain brings its own status line; the last one stays.
    if (line.starts_with("HTTP/")) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        reply->statusLine = std::move(line);
    }
    return bytes;
}
}  // namespace

void CurlReply::Attach(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
}

void AppendCurlHeader(curl_slist*& list, const std::string& line) {
    curl_slist* grown = curl_slist_append(list, line.c_str());
    // On failure the old list is still intact and `list` unchanged, so the caller can free it.
    if (grown == nullptr) throw std::runtime_error("out of memory for request headers");
    list = grown;
}

}  // namespace Qolibs
