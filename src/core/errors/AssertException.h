#pragma once
#include <stdexcept>
#include <string>

namespace Qolibs {

// Raised by Debuger::Assert when its condition is false.
class AssertException : public std::runtime_error {
public:
    explicit AssertException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Qolibs
