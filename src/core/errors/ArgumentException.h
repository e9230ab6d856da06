#pragma once
#include <stdexcept>
#include <string>

namespace Qolibs {

// An argument that the callee cannot accept, for a reason the message names.
class ArgumentException : public std::invalid_argument {
public:
    explicit ArgumentException(const std::string& message) : std::invalid_argument(message) {}
};

}  // namespace Qolibs
