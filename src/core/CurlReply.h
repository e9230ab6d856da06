#pragma once
// What a libcurl transfer receives: the body (up to a limit) and the last status line, which
// names the status of an error answer. Attach() points the transfer's callbacks at it.
#include <cstddef>
#include <string>

typedef void CURL;
struct curl_slist;

namespace Qolibs {

struct CurlReply {
    explicit CurlReply(std::size_t maxBodyBytes) : maxBodyBytes(maxBodyBytes) {}
    CurlReply(const CurlReply&) = delete;
    CurlReply& operator=(const CurlReply&) = delete;

    void Attach(CURL* easy);

    std::size_t maxBodyBytes;
    std::string body;
    // E.g. "HTTP/1.1 404 Not Found", without its line end.
    std::string statusLine;
    bool tooLarge = false;
};

// Appends one header line; throws std::runtime_error when libcurl has no memory for it.
void AppendCurlHeader(curl_slist*& list, const std::string& line);

}  // namespace Qolibs
