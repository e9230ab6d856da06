#pragma once
// A failed HTTP exchange as the downloader reports it: the request's error text, the kind of
// failure and, when the server answered, its status.
#include <stdexcept>
#include <string>

#include "engine/net/WebRequest.h"

namespace Qolibs {

class WebError : public std::runtime_error {
public:
    // `httpStatus` 0: no response came.
    WebError(engine::WebFailure failure, long httpStatus, const std::string& text);

    // The kind of failure: "ProtocolError", "Timeout", "ConnectFailure", ...
    const std::string& StatusName() const { return mStatusName; }
    bool HasResponse() const { return mHttpStatus != 0; }
    // The response's status by name ("NotFound"), or its number when it has no name here.
    std::string ResponseStatusName() const;

private:
    long mHttpStatus;
    std::string mStatusName;
};

}  // namespace Qolibs
