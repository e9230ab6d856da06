#include "resources/download/WebError.h"

namespace Qolibs {
namespace {

const char* StatusNameOf(engine::WebFailure failure) {
    switch (failure) {
        case engine::WebFailure::HttpError: return "ProtocolError";
        case engine::WebFailure::Timeout: return "Timeout";
        case engine::WebFailure::ConnectFailure: return "ConnectFailure";
        case engine::WebFailure::NameResolution: return "NameResolutionFailure";
        case engine::WebFailure::ProxyNameResolution: return "ProxyNameResolutionFailure";
        case engine::WebFailure::SendFailure: return "SendFailure";
        case engine::WebFailure::ReceiveFailure: return "ReceiveFailure";
        case engine::WebFailure::TrustFailure: return "TrustFailure";
        default: return "UnknownError";
    }
}

}  // namespace

WebError::WebError(engine::WebFailure failure, long httpStatus, const std::string& text)
    : std::runtime_error(text), mHttpStatus(httpStatus), mStatusName(StatusNameOf(failure)) {}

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
