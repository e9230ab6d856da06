#pragma once
#include <stdexcept>
#include <string>

namespace Qolibs {

// An offset or count that reaches outside the array it refers to.
class ArgumentOutOfRangeException : public std::out_of_range {
public:
    explicit ArgumentOutOfRangeException(const std::string& message) : std::out_of_range(message) {}
};

}  // namespace Qolibs
