#pragma once
#include <cstdint>

namespace Qolibs {

// Script log levels; the scripts give them by number or by name.
enum class LogLevel : std::int32_t { All = 0, Trace = 1, Debug = 2, Info = 3, Warning = 4, Error = 5 };

}  // namespace Qolibs
