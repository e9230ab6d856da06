#include "resources/download/WebError.h"

namespace Qolibs {
namespace {

const char* StatusNameOf(CURLcode code) {
    switch (code) {
        case CURLE_HTTP_RETURNED_ERROR: return "ProtocolError";
        case CURLE_OPERATION_TIMEDOUT: return "Timeout";
        case CURLE_COULDNT_CONNECT: return "ConnectFailure";
        case CURLE_COULDNT_RESOLVE_HOST: return "NameResolutionFailure";
        case CURLE_COULDNT_RESOLVE_PROXY: return "ProxyNameResolutionFailure";
        case CURLE_SEND_ERROR: return "SendFailure";
        case CURLE_PARTIAL_FILE:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING: return "ReceiveFailure";
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR: return "TrustFailure";
        default: return "UnknownError";
    }
}

}  // namespace

WebError::WebError(CURLcode code, long httpStatus, const std::string& text)
    : std::runtime_error(text), mHttpStatus(httpStatus), mStatusName(StatusNameOf(code)) {}

std::string WebError::ResponseStatusName() const {
    switch (mHttpStatus) {
        case 200: return "OK";
        case 206: return "PartialContent";
        case 400: return "BadRequest";
        case 403: return "Forbidden";
        case 404: return "NotFound";
        case 416: return "RequestedRangeNotSatisfiable";
        case 500: return "InternalServerError";
        case 502: return "BadGateway";
        case 503: return "ServiceUnavailable";
        default: return std::to_string(mHttpStatus);
    }
}

}  // namespace Qolibs
