#include "core/FormUpload.h"

#include "core/CurlReply.h"
#include "core/TlsSettings.h"

#include <curl/curl.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Qolibs {

namespace {
constexpr long kConnectTimeoutSeconds = 30;
// A transfer that moves less than a byte a second for a minute is given up.
constexpr long kStallSeconds = 60;
// The answer of a report service is small; more than this is not an answer we keep.
constexpr std::size_t kMaxResponseBytes = 16 * 1024 * 1024;

void InitCurlOnce() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) throw std::runtime_error("libcurl could not be initialised");
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }
}  // namespace

struct FormUpload::Transfer {
    struct Part {
        std::string name;
        std::string value;
        std::string fileName;
        std::string contentType;
        bool isFile = false;
    };

    std::string url;
    std::vector<Part> parts;
    std::vector<std::string> headers;

    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    CurlReply reply{kMaxResponseBytes};
    bool done = false;
    bool succeeded = false;
    long code = 0;
    std::string error;

    ~Transfer() {
        if (multi != nullptr && easy != nullptr) curl_multi_remove_handle(multi, easy);
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (multi != nullptr) curl_multi_cleanup(multi);
        curl_mime_free(mime);
        curl_slist_free_all(headerList);
    }

    bool HasFile() const {
        return std::any_of(parts.begin(), parts.end(), [](const Part& part) { return part.isFile; });
    }

    void AddHeader(const std::string& line) { AppendCurlHeader(headerList, line); }

    void BuildMultipart() {
        mime = curl_mime_init(easy);
        if (mime == nullptr) throw std::runtime_error("cannot build the form");
        for (const Part& part : parts) {
            curl_mimepart* field = curl_mime_addpart(mime);
            if (field == nullptr || curl_mime_name(field, part.name.c_str()) != CURLE_OK ||
                curl_mime_data(field, part.value.data(), part.value.size()) != CURLE_OK)
                throw std::runtime_error("cannot build the form");
            if (part.isFile && (curl_mime_filename(field, part.fileName.c_str()) != CURLE_OK ||
                                curl_mime_type(field, part.contentType.c_str()) != CURLE_OK))
                throw std::runtime_error("cannot build the form");
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime);
    }

    void BuildUrlEncoded() {
        std::string body;
        for (const Part& part : parts) {
            if (!body.empty()) body += '&';
            for (const std::string* text : {&part.name, &part.value}) {
                char* escaped = curl_easy_escape(easy, text->data(), static_cast<int>(text->size()));
                if (escaped == nullptr) throw std::runtime_error("cannot encode the form");
                body += escaped;
                curl_free(escaped);
                if (text == &part.name) body += '=';
            }
        }
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
        AddHeader("Content-Type: application/x-www-form-urlencoded");
    }

    void Start() {
        InitCurlOnce();
        easy = curl_easy_init();
        multi = curl_multi_init();
        if (easy == nullptr || multi == nullptr) throw std::runtime_error("cannot create the request");
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
        reply.Attach(easy);
        TlsSettings::Apply(easy);

        AddHeader("Expect: 100-continue");
        AddHeader("Transfer-Encoding: chunked");
        if (HasFile()) BuildMultipart();
        else BuildUrlEncoded();
        for (const std::string& header : headers) AddHeader(header);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) throw std::runtime_error("cannot start the request");
    }

    void Finish(CURLcode result) {
        done = true;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        if (result != CURLE_OK) {
            error = reply.tooLarge ? "response too large" : errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(result);
        } else if (code >= 400) {
            error = reply.statusLine.empty() ? "HTTP/1.1 " + std::to_string(code) : reply.statusLine;
        } else {
            succeeded = true;
        }
    }

    void Poll() {
        if (done) return;
        if (multi == nullptr) {
            done = true;
            error = "request not sent";
            return;
        }
        int running = 0;
        if (const CURLMcode status = curl_multi_perform(multi, &running); status != CURLM_OK) {
            done = true;
            error = curl_multi_strerror(status);
            return;
        }
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE) Finish(message->data.result);
        }
    }
};

FormUpload::FormUpload(std::string url) : mTransfer(std::make_unique<Transfer>()) { mTransfer->url = std::move(url); }

FormUpload::~FormUpload() = default;

void FormUpload::AddField(std::string name, std::string value) {
    mTransfer->parts.push_back({std::move(name), std::move(value), {}, {}, false});
}

void FormUpload::AddFile(std::string name, std::string fileName, std::string bytes, std::string contentType) {
    mTransfer->parts.push_back({std::move(name), std::move(bytes), std::move(fileName), std::move(contentType), true});
}

bool FormUpload::SetRequestHeader(const std::string& name, const std::string& value) {
    const bool badName = name.empty() || name.find_first_of(": \t\r\n") != std::string::npos;
    if (badName || HasLineBreak(value)) return false;
    // libcurl sends "Name;" as a header with an empty value, and drops "Name:" entirely.
    mTransfer->headers.push_back(value.empty() ? name + ";" : name + ": " + value);
    return true;
}

void FormUpload::Send() { mTransfer->Start(); }

bool FormUpload::isDone() const {
    mTransfer->Poll();
    return mTransfer->done;
}

bool FormUpload::succeeded() const { return mTransfer->succeeded; }
long FormUpload::responseCode() const { return mTransfer->code; }
const std::string& FormUpload::text() const { return mTransfer->reply.body; }
const std::string& FormUpload::error() const { return mTransfer->error; }

}  // namespace Qolibs
