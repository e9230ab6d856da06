#pragma once
// A failure the object storage service answered with: its HTTP status and error description.
#include <stdexcept>
#include <string>

namespace Qolibs {

class StorageServiceException : public std::runtime_error {
public:
    StorageServiceException(int statusCode, const std::string& errorDescription)
        : std::runtime_error(errorDescription), mStatusCode(statusCode) {}

    int statusCode() const { return mStatusCode; }
    const char* errorDescription() const { return what(); }

private:
    int mStatusCode;
};

}  // namespace Qolibs
