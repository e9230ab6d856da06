#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A text that does not parse as the format it claims to be (composite formats, format
// specifiers, Base64 text).
class FormatException : public std::runtime_error {
public:
    explicit FormatException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
