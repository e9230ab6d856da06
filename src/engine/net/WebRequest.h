#pragma once
// The one HTTP request of the process, over libcurl. Callers describe a request with
// WebRequestOptions; this type owns everything libcurl needs: the process-wide initialisation,
// certificate checks with the TLS bounds and CA file of TlsSettings, the proxy choice, time-outs,
// byte ranges, progress and cancellation, and the shared caches with their lock callbacks.
// A request runs either polled (Start, then isDone each frame, or Wait) or blocking on the
// calling thread (Perform). One object may run many requests one after another; what it keeps
// between them is its own connections, so a worker that reuses it talks over kept-alive ones.
// Thread: one thread at a time uses an object, and its callbacks run on that thread; Cancel()
// alone may come from any thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/AsyncOperation.h"

namespace engine {

// How a request finished; None for an answer from the server, whatever its status.
enum class WebFailure {
    None,
    HttpError,  // a status of 400 or more, when the options ask to fail on one
    Timeout,
    ConnectFailure,
    NameResolution,
    ProxyNameResolution,
    SendFailure,
    ReceiveFailure,
    TrustFailure,  // the certificate or the TLS handshake was refused
    TooLarge,      // the body outgrew maxBodyBytes
    Cancelled,     // by Cancel(), the progress callback or a sink that refused data
    Other,
};

// Which caches a request shares with the other requests of the process that ask the same.
enum class WebSharing {
    None,
    // Name lookups and TLS sessions: safe for requests that run at once on many threads.
    Sessions,
    // Those and kept-alive connections, for requests of the main thread's pool.
    Connections,
};

struct WebFormPart {
    std::string name;
    std::string value;
    // A file part has a file name and a content type; a field has neither.
    std::string fileName;
    std::string contentType;
};

struct WebRequestOptions {
    std::string method = "GET";
    std::string url;
    // Whole header lines, "Name: value"; "Name:" removes a header libcurl would add and
    // "Name;" sends one with an empty value.
    std::vector<std::string> headers;
    // Sent when the method is POST (or another with a body), as is or, chunked, streamed.
    std::string body;
    bool chunked = false;
    // A form replaces the body: multipart/form-data, or URL-encoded when `urlEncodedForm`.
    std::vector<WebFormPart> form;
    bool urlEncodedForm = false;
    // Ask for the answer's head only, though the request line says `method`.
    bool headOnly = false;

    long timeoutMs = 0;         // the whole exchange; 0: none
    long connectTimeoutMs = 0;  // 0: libcurl's
    long stallSeconds = 0;      // give up after this long below a byte a second; 0: never
    bool followRedirects = false;
    // Ignore the environment's proxy settings and connect directly.
    bool noProxy = false;
    // Open a new connection and close it afterwards.
    bool freshConnection = false;
    // Close the connection afterwards, whichever it was.
    bool closeAfter = false;
    WebSharing sharing = WebSharing::None;
    // "1.0", "1.1" or "2.0"; empty for libcurl's choice.
    std::string httpVersion;
    std::string userAgent;
    // A status of 400 or more ends the request as WebFailure::HttpError, before any body.
    bool failOnHttpError = false;
    // Ask for the bytes from here to the end; 0: the whole.
    std::int64_t rangeStart = 0;
    // The receive buffer libcurl reads into; 0: its default.
    long receiveBufferBytes = 0;

    // Without a sink the body is kept, up to this many bytes (more fails as TooLarge).
    std::size_t maxBodyBytes = 16 * 1024 * 1024;
    // Takes each piece of the body instead; false stops the request (Cancelled).
    std::function<bool(std::string_view)> bodySink;
    // Called once when the answer's head has ended.
    std::function<void()> onHead;
    // Called as the transfer moves (and while it waits); false stops it (Cancelled).
    std::function<bool()> onProgress;
};

class WebRequest final : public AsyncOperation {
public:
    WebRequest();
    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Starts a polled request, replacing a finished one; throws std::runtime_error when libcurl
    // cannot set it up.
    void Start(WebRequestOptions options);
    // Moves a started request on and tells whether it has finished.
    bool isDone() const override;
    // Runs a started request to its end on the calling thread.
    void Wait();
    // Runs a request to its end on the calling thread; throws as Start does.
    void Perform(WebRequestOptions options);
    // Asks the request under way to stop; it finishes as Cancelled.
    void Cancel();

    // Valid once finished.
    WebFailure failure() const;
    // Empty for an answer; otherwise libcurl's reason ("Empty reply from server").
    const std::string& error() const;
    long status() const;  // 0 when no answer came
    // E.g. "HTTP/1.1 404 Not Found", without its line end; empty when no answer came.
    const std::string& statusLine() const;
    // The body kept when there was no sink.
    const std::string& body() const;
    // The length the answer announced; -1 when it announced none.
    std::int64_t contentLength() const;

private:
    struct State;
    std::unique_ptr<State> mState;
};

}  // namespace engine
