#pragma once
#include <stdexcept>
#include <string>

namespace Qolibs {

// A failed cipher or digest operation; the text starts with the operation's own prefix.
class CryptoException : public std::runtime_error {
public:
    explicit CryptoException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Qolibs
