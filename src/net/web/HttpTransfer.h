#pragma once
// One HTTP request of the script-facing web helpers, moved forward each time it is polled, so
// that a routine can wait for it frame by frame; Wait() runs it to the end on the calling thread
// instead. It sets net's options on the engine's request: answers up to 64 MiB, and requests that
// ask for it share one pool of kept-alive connections. Thread: the one that polls.
#include <string>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/runtime/AsyncOperation.h"

namespace Qolibs {

struct HttpTransferSpec {
    std::string method = "GET";
    std::string url;
    // Whole header lines, "Name: value"; "Name:" removes a header libcurl would add.
    std::vector<std::string> headers;
    std::string body;
    bool hasBody = false;
    long timeoutMs = 0;  // 0: none
    bool followRedirects = true;
    bool chunked = false;
    bool sharedConnections = false;
    // For a blocking request: each transfer opens its own connection and closes it after.
    bool freshConnection = false;
    // Ignore the environment's proxy settings.
    bool noProxy = false;
    // "1.0", "1.1" or "2.0"; empty for libcurl's choice.
    std::string httpVersion;
};

class HttpTransfer final : public engine::AsyncOperation {
public:
    // Starts the request; throws std::runtime_error when libcurl cannot set it up.
    explicit HttpTransfer(HttpTransferSpec spec);
    ~HttpTransfer() override;
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    bool isDone() const override;
    void Wait();

    // Valid once done. A transport failure (no connection, time-out, refused certificate) has
    // a non-empty transportError; otherwise status and body are the server's answer.
    const std::string& transportError() const;
    long status() const;
    // The answer's status line without its line end, e.g. "HTTP/1.1 404 Not Found".
    const std::string& statusLine() const;
    const std::string& body() const;

private:
    engine::WebRequest mRequest;
};

}  // namespace Qolibs
