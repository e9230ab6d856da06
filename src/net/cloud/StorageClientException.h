#pragma once
// A failure on the client's side of the object storage (a local file, a refused key).
#include <stdexcept>
#include <string>

namespace Qolibs {

class StorageClientException : public std::runtime_error {
public:
    explicit StorageClientException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Qolibs
