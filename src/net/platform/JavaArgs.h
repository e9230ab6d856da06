#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace Qolibs {

// The boxed arguments of a Java call: texts, 32-bit and 64-bit integers.
using JavaArg = std::variant<std::string, std::int32_t, std::int64_t>;
using JavaArgs = std::vector<JavaArg>;

}  // namespace Qolibs
