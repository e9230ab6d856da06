#pragma once
// The platform's composite formatting: "{index[,alignment][:formatString]}" items, "{{" and "}}"
// for literal braces. A positive alignment pads on the left, a negative one on the right; the
// format string applies to integers and doubles (NumericFormat) and is ignored for other values.
// Malformed formats throw FormatException.
#include <span>
#include <string>
#include <string_view>

#include "engine/text/FormatArg.h"

namespace Qolibs {

class CompositeFormat {
public:
    static std::string Format(std::string_view format, std::span<const engine::FormatArg> args);
};

}  // namespace Qolibs
