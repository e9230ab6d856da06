#include "engine/net/FormUpload.h"

#include <algorithm>

namespace engine {

namespace {
constexpr long kConnectTimeoutMs = 30000;
// A transfer that moves less than a byte a second for a minute is given up.
constexpr long kStallSeconds = 60;
// The answer of a report service is small; more than this is not an answer we keep.
constexpr std::size_t kMaxResponseBytes = 16 * 1024 * 1024;

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }
}  // namespace

FormUpload::FormUpload(std::string url) : mUrl(std::move(url)) {}

void FormUpload::AddField(std::string name, std::string value) {
    mParts.push_back({std::move(name), std::move(value), {}, {}});
}

void FormUpload::AddFile(std::string name, std::string fileName, std::string bytes, std::string contentType) {
    mParts.push_back({std::move(name), std::move(bytes), std::move(fileName), std::move(contentType)});
}

bool FormUpload::SetRequestHeader(const std::string& name, const std::string& value) {
    const bool badName = name.empty() || name.find_first_of(": \t\r\n") != std::string::npos;
    if (badName || HasLineBreak(value)) return false;
    // libcurl sends "Name;" as a header with an empty value, and drops "Name:" entirely.
    mHeaders.push_back(value.empty() ? name + ";" : name + ": " + value);
    return true;
}

void FormUpload::Send() {
    WebRequestOptions options;
    options.method = "POST";
    options.url = mUrl;
    options.connectTimeoutMs = kConnectTimeoutMs;
    options.stallSeconds = kStallSeconds;
    options.maxBodyBytes = kMaxResponseBytes;
    options.urlEncodedForm =
        std::none_of(mParts.begin(), mParts.end(), [](const WebFormPart& part) { return !part.fileName.empty(); });
    options.headers = {"Expect: 100-continue", "Transfer-Encoding: chunked"};
    if (options.urlEncodedForm) options.headers.push_back("Content-Type: application/x-www-form-urlencoded");
    options.headers.insert(options.headers.end(), mHeaders.begin(), mHeaders.end());
    options.form = mParts;
    mRequest.Start(std::move(options));
}

bool FormUpload::isDone() const { return mRequest.isDone(); }

bool FormUpload::succeeded() const { return mRequest.failure() == WebFailure::None && mRequest.status() < 400; }
long FormUpload::responseCode() const { return mRequest.status(); }
const std::string& FormUpload::text() const { return mRequest.body(); }

const std::string& FormUpload::error() const {
    if (mRequest.failure() != WebFailure::None) return mRequest.error();
    mError.clear();
    if (mRequest.status() >= 400) {
        mError = mRequest.statusLine().empty() ? "HTTP/1.1 " + std::to_string(mRequest.status()) : mRequest.statusLine();
    }
    return mError;
}

}  // namespace engine
