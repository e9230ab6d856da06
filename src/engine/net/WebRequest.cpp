/*
 * Runs HTTP requests over one reusable libcurl easy handle. Start and Perform both go through
 * State::Setup, which clears the last result and applies the options. Start then puts the handle
 * on a multi handle that Poll drives, while Perform blocks in curl_easy_perform; both normally end
 * in Finish, which records status, length and failure. In between, libcurl calls the static
 * callbacks with the State as user pointer, and these collect the head and body or stop the
 * transfer. The share objects are common to the process, and TLS settings are read anew for each
 * request.
 */
#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <stdexcept>

#include "engine/net/TlsSettings.h"

namespace engine {
namespace {

// The static is initialised once even when several threads arrive together. A failure is
// remembered too: later calls throw again without another attempt.
void InitCurlOnce() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) throw std::runtime_error("libcurl could not be initialised");
}

// A libcurl share object whose every kind of shared data has its own lock, so requests on
// different threads may use it at once. Lives for the process: a worker may use it until exit.
class Share {
public:
    // When curl_share_init fails the handle stays null, ShareFor passes that on, and the request
    // simply runs without a shared cache.
    explicit Share(bool connections) : mHandle(curl_share_init()) {
        if (mHandle == nullptr) return;
        curl_share_setopt(mHandle, CURLSHOPT_LOCKFUNC, &Share::Lock);
        curl_share_setopt(mHandle, CURLSHOPT_UNLOCKFUNC, &Share::Unlock);
        curl_share_setopt(mHandle, CURLSHOPT_USERDATA, this);
        curl_share_setopt(mHandle, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(mHandle, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        if (connections) curl_share_setopt(mHandle, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
    }

    CURLSH* Handle() const { return mHandle; }

private:
    // The access kind is ignored, so readers exclude each other as well as writers. Lock and
    // Unlock must pick the same mutex for the same kind of data, which is why both go through For.
    static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* user) {
        static_cast<Share*>(user)->For(data).lock();
    }
    static void Unlock(CURL*, curl_lock_data data, void* user) { static_cast<Share*>(user)->For(data).unlock(); }
    std::mutex& For(curl_lock_data data) { return mLocks[std::min<std::size_t>(data, mLocks.size() - 1)]; }

    std::array<std::mutex, CURL_LOCK_DATA_LAST> mLocks;
    CURLSH* mHandle;
};

CURLSH* ShareFor(WebSharing sharing) {
    if (sharing == WebSharing::None) return nullptr;
    InitCurlOnce();
    // Two separate objects, so requests that share only sessions never see the connections pooled
    // by the others. Initialisation has to come first, because the constructor already calls
    // libcurl.
    static Share* const sessions = new Share(false);
    static Share* const connections = new Share(true);
    return (sharing == WebSharing::Sessions ? sessions : connections)->Handle();
}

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
    // With flags 3840 (768 + 3072) the first match sets min to TLS 1.1 and the last sets max to
    // TLS 1.2. With 0 nothing matches and both keep libcurl's defaults. The table must stay in
    // ascending order for this to work.
    long min = CURL_SSLVERSION_DEFAULT;
    long max = CURL_SSLVERSION_MAX_DEFAULT;
    for (const Version& version : kVersions) {
        if ((flags & version.flag) != version.flag) continue;
        if (min == CURL_SSLVERSION_DEFAULT) min = version.min;
        max = version.max;
    }
    // libcurl keeps the upper bound in the high 16 bits of the value, so the two combine without
    // touching each other.
    return min | max;
}

// A callback that refuses body data shows up as a write error, which would land in Other here;
// Finish therefore looks at its own flags before asking this function.
WebFailure FailureOf(CURLcode code) {
    switch (code) {
        case CURLE_OK: return WebFailure::None;
        case CURLE_HTTP_RETURNED_ERROR: return WebFailure::HttpError;
        case CURLE_OPERATION_TIMEDOUT: return WebFailure::Timeout;
        case CURLE_COULDNT_CONNECT: return WebFailure::ConnectFailure;
        case CURLE_COULDNT_RESOLVE_HOST: return WebFailure::NameResolution;
        case CURLE_COULDNT_RESOLVE_PROXY: return WebFailure::ProxyNameResolution;
        case CURLE_SEND_ERROR: return WebFailure::SendFailure;
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING: return WebFailure::ReceiveFailure;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR: return WebFailure::TrustFailure;
        case CURLE_ABORTED_BY_CALLBACK: return WebFailure::Cancelled;
        default: return WebFailure::Other;
    }
}

void AppendHeader(curl_slist*& list, const std::string& line) {
    // On failure libcurl returns null and leaves the old list intact, so the caller's pointer is
    // replaced only after the check and the list can still be freed.
    curl_slist* grown = curl_slist_append(list, line.c_str());
    if (grown == nullptr) throw std::runtime_error("out of memory for request headers");
    list = grown;
}

}  // namespace

// Holds everything libcurl points into while a transfer runs: the callbacks' user pointer, the
// error buffer and the request body. It must therefore stay at one address, which the unique_ptr
// in WebRequest ensures.
struct WebRequest::State {
    WebRequestOptions options;
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    bool onMulti = false;
    curl_slist* headerList = nullptr;
    curl_mime* mime = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // The next byte of options.body that OnRead hands out; never beyond the body's size.
    std::size_t readOffset = 0;
    // Atomic because Cancel() may set it from another thread while OnProgress reads it.
    std::atomic<bool> cancelled{false};
    // True only after Setup has run to its end, so a request whose setup threw is reported by Poll
    // as not sent.
    bool started = false;
    bool done = false;
    bool headSeen = false;
    bool tooLarge = false;
    bool sinkStopped = false;

    WebFailure failure = WebFailure::None;
    std::string error;
    long status = 0;
    std::string statusLine;
    std::string body;
    std::int64_t contentLength = -1;

    // The easy handle leaves the multi handle before either is cleaned up, and the form and header
    // list go last because the easy handle refers to them until then.
    ~State() {
        Detach();
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (multi != nullptr) curl_multi_cleanup(multi);
        ReleaseRequestData();
    }

    void Detach() {
        if (onMulti) curl_multi_remove_handle(multi, easy);
        onMulti = false;
    }

    void ReleaseRequestData() {
        // Both libcurl calls accept null. Clearing the pointers keeps the next Setup or the
        // destructor from freeing the same data twice.
        curl_mime_free(mime);
        mime = nullptr;
        curl_slist_free_all(headerList);
        headerList = nullptr;
    }

    // The order matters: the handle is detached before it is reset, and the old headers, form and
    // options are dropped only after the reset, when the handle no longer points at them. A
    // Cancel() made before this call is forgotten.
    void Setup(WebRequestOptions next) {
        InitCurlOnce();
        Detach();
        started = false;
        // A reset keeps the handle's connections, which is what reusing the object is for.
        if (easy == nullptr) easy = curl_easy_init();
        else curl_easy_reset(easy);
        if (easy == nullptr) throw std::runtime_error("cannot create the request");
        ReleaseRequestData();
        options = std::move(next);
        readOffset = 0;
        cancelled = false;
        done = headSeen = tooLarge = sinkStopped = false;
        failure = WebFailure::None;
        error.clear();
        status = 0;
        statusLine.clear();
        body.clear();
        contentLength = -1;
        // An empty buffer is how Finish knows that libcurl wrote no reason of its own.
        errorBuffer[0] = '\0';

        curl_easy_setopt(easy, CURLOPT_URL, options.url.c_str());
        // Without these two limits libcurl would also accept other schemes it was built with, such
        // as file:, in the address or, for some of them, in a redirect.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // Keeps libcurl from using signals for time-outs, which do not suit a process with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &State::OnBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &State::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &State::OnProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        // libcurl calls no progress function unless this is off, and Cancel() takes effect only
        // through OnProgress.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        ApplyTls();
        ApplyConnection();
        ApplyMethodAndBody();
        for (const std::string& header : options.headers) AppendHeader(headerList, header);
        // Set after the last append, since the list's head changes from null with the first one,
        // and ApplyMethodAndBody may already have added a line.
        if (headerList != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
        started = true;
    }

    void ApplyTls() {
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 demands that the certificate match the host name.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_SSLVERSION, VersionBounds(TlsSettings::ProtocolFlags()));
        // libcurl copies string options, so the local path may go out of scope here, as may the
        // temporary range text below.
        if (const std::string ca = TlsSettings::CaFile(); !ca.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, ca.c_str());
    }

    void ApplyConnection() {
        if (options.noProxy) {
            curl_easy_setopt(easy, CURLOPT_PROXY, "");
            curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
        }
        // Zero values are skipped in this method, which leaves the defaults that the reset
        // restored.
        if (options.timeoutMs > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.timeoutMs);
        if (options.connectTimeoutMs > 0) curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
        if (options.stallSeconds > 0) {
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, options.stallSeconds);
        }
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, options.followRedirects ? 1L : 0L);
        // The first option only stops the request from taking an existing connection; the second
        // closes the one it used. closeAfter needs just the second.
        if (options.freshConnection) curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
        if (options.freshConnection || options.closeAfter) curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        if (CURLSH* share = ShareFor(options.sharing)) curl_easy_setopt(easy, CURLOPT_SHARE, share);
        if (options.httpVersion == "1.0") curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
        if (options.httpVersion == "1.1") curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        if (options.httpVersion == "2.0") curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_2_0);
        if (!options.userAgent.empty()) curl_easy_setopt(easy, CURLOPT_USERAGENT, options.userAgent.c_str());
        if (options.failOnHttpError) curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
        // A start of 500 asks for "500-", the bytes from offset 500 to the end.
        if (options.rangeStart > 0) {
            curl_easy_setopt(easy, CURLOPT_RANGE, (std::to_string(options.rangeStart) + "-").c_str());
        }
        if (options.receiveBufferBytes > 0) {
            // Values outside libcurl's own bounds are moved to the nearer one: 1000 becomes
            // CURL_MAX_WRITE_SIZE.
            curl_easy_setopt(easy, CURLOPT_BUFFERSIZE,
                             std::clamp<long>(options.receiveBufferBytes, CURL_MAX_WRITE_SIZE, CURL_MAX_READ_SIZE));
        }
    }

    void ApplyMethodAndBody() {
        // NOBODY tells libcurl not to wait for a body; the custom request then changes only the
        // word on the request line. Returning here means no request body is attached.
        if (options.headOnly) {
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, options.method.c_str());
            return;
        }
        if (options.method == "GET") return;
        if (options.method != "POST") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, options.method.c_str());
            return;
        }
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        if (!options.form.empty() && !options.urlEncodedForm) {
            BuildMultipart();
        } else {
            // Stored in options.body rather than a local, because both ways of sending below read
            // it during the transfer.
            if (!options.form.empty()) options.body = UrlEncodedForm();
            if (options.chunked) {
                // No size is given to libcurl in this branch; the end of the body is the point
                // where OnRead returns 0.
                AppendHeader(headerList, "Transfer-Encoding: chunked");
                curl_easy_setopt(easy, CURLOPT_READFUNCTION, &State::OnRead);
                curl_easy_setopt(easy, CURLOPT_READDATA, this);
            } else {
                // The explicit size lets the body contain zero bytes. libcurl keeps the data
                // pointer without copying, so options.body must not change until the transfer
                // ends.
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.body.size()));
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, options.body.data());
            }
        }
    }

    void BuildMultipart() {
        // Kept in the member at once, so that when a later step throws, the next Setup or the
        // destructor frees the half-built form.
        mime = curl_mime_init(easy);
        if (mime == nullptr) throw std::runtime_error("cannot build the form");
        for (const WebFormPart& part : options.form) {
            curl_mimepart* field = curl_mime_addpart(mime);
            if (field == nullptr || curl_mime_name(field, part.name.c_str()) != CURLE_OK ||
                curl_mime_data(field, part.value.data(), part.value.size()) != CURLE_OK)
                throw std::runtime_error("cannot build the form");
            if (!part.fileName.empty() && (curl_mime_filename(field, part.fileName.c_str()) != CURLE_OK ||
                                           curl_mime_type(field, part.contentType.c_str()) != CURLE_OK))
                throw std::runtime_error("cannot build the form");
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime);
    }

    // Names and values escaped as libcurl escapes them: everything but the unreserved characters.
    std::string UrlEncodedForm() const {
        std::string encoded;
        for (const WebFormPart& part : options.form) {
            // Each part leaves at least its '=' behind, so a non-empty text means that a part came
            // before. Fields a = "1" and b = "x y" become "a=1&b=x%20y".
            if (!encoded.empty()) encoded += '&';
            for (const std::string* text : {&part.name, &part.value}) {
                char* escaped = curl_easy_escape(easy, text->data(), static_cast<int>(text->size()));
                if (escaped == nullptr) throw std::runtime_error("cannot encode the form");
                encoded += escaped;
                curl_free(escaped);
                if (text == &part.name) encoded += '=';
            }
        }
        return encoded;
    }

    static size_t OnRead(char* buffer, size_t size, size_t count, void* user) {
        auto* self = static_cast<State*>(user);
        // A body of 40000 bytes read through a 16384-byte buffer goes out as 16384, 16384 and 7232
        // bytes, and then 0, which ends it.
        const std::size_t bytes = std::min(self->options.body.size() - self->readOffset, size * count);
        self->options.body.copy(buffer, bytes, self->readOffset);
        self->readOffset += bytes;
        return bytes;
    }

    // Returning fewer bytes than were offered makes libcurl abort with a write error, so a flag
    // records the real reason for Finish first.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<State*>(user);
        const size_t bytes = size * count;
        if (self->options.bodySink) {
            if (self->options.bodySink(std::string_view(data, bytes))) return bytes;
            self->sinkStopped = true;
            return 0;
        }
        // Tested before appending: with a limit of 100 and 90 bytes held, a piece of 20 is refused
        // whole and the body stays at 90.
        if (self->body.size() + bytes > self->options.maxBodyBytes) {
            self->tooLarge = true;
            return 0;
        }
        self->body.append(data, bytes);
        return bytes;
    }

    // Runs for each header line. A redirect or interim answer brings a further head, whose status
    // line replaces the earlier one, while headSeen keeps onHead to a single call.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* self = static_cast<State*>(user);
        const size_t bytes = size * count;
        std::string_view line(data, bytes);
        if (line.starts_with("HTTP/")) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
            self->statusLine = line;
        } else if (line == "\r\n" || line == "\n") {
            if (!self->headSeen && self->options.onHead) self->options.onHead();
            self->headSeen = true;
        }
        return bytes;
    }

    // A non-zero result makes libcurl end the transfer as aborted by callback, which FailureOf
    // maps to Cancelled. In a polled request this runs only inside Poll, so a cancel waits for the
    // next poll.
    static int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        auto* self = static_cast<State*>(user);
        if (self->cancelled) return 1;
        return self->options.onProgress && !self->options.onProgress() ? 1 : 0;
    }

    void Finish(CURLcode result) {
        done = true;
        Detach();
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // Stays -1 when the answer announced no length.
        curl_off_t length = -1;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        contentLength = length;
        if (result == CURLE_OK) return;
        // The flags set by OnBody come before libcurl's code, which would only say that writing
        // failed.
        failure = tooLarge ? WebFailure::TooLarge : sinkStopped ? WebFailure::Cancelled : FailureOf(result);
        error = tooLarge ? std::string("response too large")
                : errorBuffer[0] != '\0' ? std::string(errorBuffer)
                                         : std::string(curl_easy_strerror(result));
    }

    // Ends a request for which there is no transfer result: it was never sent, or the multi handle
    // itself failed.
    void Fail(std::string reason) {
        done = true;
        Detach();
        failure = WebFailure::Other;
        error = std::move(reason);
    }

    // Does nothing once the request is done, so polling on is harmless. With waitMs at 0 it only
    // does the work that is ready and does not wait for the network.
    void Poll(int waitMs) {
        if (done) return;
        if (!started) return Fail("request not sent");
        int running = 0;
        if (const CURLMcode code = curl_multi_perform(multi, &running); code != CURLM_OK) {
            return Fail(curl_multi_strerror(code));
        }
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            // The result is passed by value because Finish detaches the handle, after which the
            // message may no longer be read.
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) Finish(message->data.result);
        }
        // Waiting comes last, so a request that has just finished returns at once; activity on the
        // connection ends the wait before its time.
        if (!done && waitMs > 0) curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
    }
};

WebRequest::WebRequest() : mState(std::make_unique<State>()) {}

WebRequest::~WebRequest() = default;

void WebRequest::Start(WebRequestOptions options) {
    mState->Setup(std::move(options));
    // Created on the first Start and kept for later ones; an object used only through Perform
    // never has one.
    if (mState->multi == nullptr) mState->multi = curl_multi_init();
    if (mState->multi == nullptr || curl_multi_add_handle(mState->multi, mState->easy) != CURLM_OK) {
        // Setup has already set this, so it is taken back; otherwise Poll would drive a handle
        // that was never added.
        mState->started = false;
        throw std::runtime_error("cannot start the request");
    }
    mState->onMulti = true;
}

bool WebRequest::isDone() const {
    // Polling changes the State although this method is const, since the constness of the pointer
    // does not reach what it points to.
    mState->Poll(0);
    return mState->done;
}

void WebRequest::Wait() {
    while (!mState->done) mState->Poll(100);
}

void WebRequest::Perform(WebRequestOptions options) {
    mState->Setup(std::move(options));
    // Finish sets done before this returns, so a later isDone() answers true without touching the
    // multi handle.
    mState->Finish(curl_easy_perform(mState->easy));
}

void WebRequest::Cancel() { mState->cancelled = true; }

WebFailure WebRequest::failure() const { return mState->failure; }
// This and the other references point into the State; the next Start or Perform clears the text
// behind them, so copy what must outlast the request.
const std::string& WebRequest::error() const { return mState->error; }
long WebRequest::status() const { return mState->status; }
const std::string& WebRequest::statusLine() const { return mState->statusLine; }
const std::string& WebRequest::body() const { return mState->body; }
std::int64_t WebRequest::contentLength() const { return mState->contentLength; }

}  // namespace engine
