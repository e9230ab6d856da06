#pragma once
#include <stdexcept>
#include <string>

namespace Qolibs {

// A required array or object was passed as null.
class ArgumentNullException : public std::invalid_argument {
public:
    explicit ArgumentNullException(const std::string& message) : std::invalid_argument(message) {}
};

}  // namespace Qolibs
