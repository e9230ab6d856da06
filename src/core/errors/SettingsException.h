#pragma once
#include <stdexcept>
#include <string>

namespace Qolibs {

// The settings file is missing, unreadable or malformed, or one of its values is unusable.
class SettingsException : public std::runtime_error {
public:
    explicit SettingsException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Qolibs
