#include "net/web/HttpTransfer.h"

namespace Qolibs {
namespace {
constexpr std::size_t kMaxBodyBytes = 64 * 1024 * 1024;
}  // namespace

HttpTransfer::HttpTransfer(HttpTransferSpec spec) {
    engine::WebRequestOptions options;
    options.method = std::move(spec.method);
    options.url = std::move(spec.url);
    options.headers = std::move(spec.headers);
    options.body = std::move(spec.body);
    options.chunked = spec.chunked;
    options.timeoutMs = spec.timeoutMs;
    options.followRedirects = spec.followRedirects;
    options.noProxy = spec.noProxy;
    options.freshConnection = spec.freshConnection;
    options.sharing = spec.sharedConnections ? engine::WebSharing::Connections : engine::WebSharing::None;
    options.httpVersion = std::move(spec.httpVersion);
    options.maxBodyBytes = kMaxBodyBytes;
    mRequest.Start(std::move(options));
}

HttpTransfer::~HttpTransfer() = default;

bool HttpTransfer::isDone() const { return mRequest.isDone(); }
void HttpTransfer::Wait() { mRequest.Wait(); }

const std::string& HttpTransfer::transportError() const { return mRequest.error(); }
long HttpTransfer::status() const { return mRequest.status(); }
const std::string& HttpTransfer::statusLine() const { return mRequest.statusLine(); }
const std::string& HttpTransfer::body() const { return mRequest.body(); }

}  // namespace Qolibs
