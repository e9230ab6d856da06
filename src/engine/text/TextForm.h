#pragma once
// The platform's general text form of a value, in the invariant culture: integers in decimal,
// doubles with 15 significant digits ("0.3", "1E+15", "1E-05"), "True"/"False", null as "".
#include <cstdint>
#include <string>

#include "engine/text/FormatArg.h"

namespace engine {

class TextForm {
public:
    static std::string Of(const FormatArg& value);
    static std::string Of(double value);
    static std::string Of(std::int64_t value);
    static std::string Of(bool value);
};

}  // namespace engine
