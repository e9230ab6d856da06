#include "net/web/HttpTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <stdexcept>

#include "core/CurlReply.h"
#include "core/TlsSettings.h"

namespace Qolibs {
namespace {
constexpr std::size_t kMaxBodyBytes = 64 * 1024 * 1024;

void InitCurlOnce() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) throw std::runtime_error("libcurl could not be initialised");
}

// The pool of kept-alive connections of the shared client; main thread only.
CURLSH* SharedConnections() {
    static CURLSH* share = [] {
        CURLSH* created = curl_share_init();
        if (created != nullptr) curl_share_setopt(created, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
        return created;
    }();
    return share;
}
}  // namespace

struct HttpTransfer::State {
    HttpTransferSpec spec;
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool done = false;
    CurlReply reply{kMaxBodyBytes};
    std::string transportError;
    long status = 0;

    ~State() {
        if (multi != nullptr && easy != nullptr) curl_multi_remove_handle(multi, easy);
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (multi != nullptr) curl_multi_cleanup(multi);
        curl_slist_free_all(headerList);
    }

    void Start() {
        InitCurlOnce();
        easy = curl_easy_init();
        multi = curl_multi_init();
        if (easy == nullptr || multi == nullptr) throw std::runtime_error("cannot create the request");
        curl_easy_setopt(easy, CURLOPT_URL, spec.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        if (spec.noProxy) curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        reply.Attach(easy);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, spec.followRedirects ? 1L : 0L);
        if (spec.timeoutMs > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, spec.timeoutMs);
        if (spec.sharedConnections && SharedConnections() != nullptr) {
            curl_easy_setopt(easy, CURLOPT_SHARE, SharedConnections());
        }
        if (spec.freshConnection) {
            curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        }
        TlsSettings::Apply(easy);
        if (spec.httpVersion == "1.0") curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
        if (spec.httpVersion == "1.1") curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
        if (spec.httpVersion == "2.0") curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_2_0);

        if (spec.method == "POST") {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            if (spec.chunked) {
                AppendCurlHeader(headerList, "Transfer-Encoding: chunked");
                curl_easy_setopt(easy, CURLOPT_READFUNCTION, &State::OnRead);
                curl_easy_setopt(easy, CURLOPT_READDATA, this);
            } else {
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(spec.body.size()));
                curl_easy_setopt(easy, CURLOPT_POSTFIELDS, spec.body.data());
            }
        } else if (spec.method != "GET") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, spec.method.c_str());
        }
        for (const std::string& header : spec.headers) AppendCurlHeader(headerList, header);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) throw std::runtime_error("cannot start the request");
    }

    std::size_t readOffset = 0;
    static size_t OnRead(char* buffer, size_t size, size_t count, void* user) {
        auto* self = static_cast<State*>(user);
        const std::size_t left = self->spec.body.size() - self->readOffset;
        const std::size_t bytes = std::min(left, size * count);
        self->spec.body.copy(buffer, bytes, self->readOffset);
        self->readOffset += bytes;
        return bytes;
    }

    void Finish(CURLcode result) {
        done = true;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        if (result != CURLE_OK) {
            transportError = reply.tooLarge              ? std::string("response too large")
                             : errorBuffer[0] != '\0' ? std::string(errorBuffer)
                                                      : std::string(curl_easy_strerror(result));
        }
    }

    void Poll(int waitMs) {
        if (done) return;
        int running = 0;
        if (const CURLMcode code = curl_multi_perform(multi, &running); code != CURLM_OK) {
            done = true;
            transportError = curl_multi_strerror(code);
            return;
        }
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE) Finish(message->data.result);
        }
        if (!done && waitMs > 0) curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
    }
};

HttpTransfer::HttpTransfer(HttpTransferSpec spec) : mState(std::make_unique<State>()) {
    mState->spec = std::move(spec);
    mState->Start();
}

HttpTransfer::~HttpTransfer() = default;

bool HttpTransfer::isDone() const {
    mState->Poll(0);
    return mState->done;
}

void HttpTransfer::Wait() {
    while (!mState->done) mState->Poll(100);
}

const std::string& HttpTransfer::transportError() const { return mState->transportError; }
long HttpTransfer::status() const { return mState->status; }
const std::string& HttpTransfer::statusLine() const { return mState->reply.statusLine; }
const std::string& HttpTransfer::body() const { return mState->reply.body; }

}  // namespace Qolibs
