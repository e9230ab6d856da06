#pragma once
// The tools' log texts in the platform's composite format ("{0:F3}"). Any thread.
#include <array>
#include <string>
#include <string_view>

#include "core/text/CompositeFormat.h"
#include "engine/text/FormatArg.h"

template <class... Args>
std::string ToolFormat(std::string_view format, const Args&... args) {
    const std::array<engine::FormatArg, sizeof...(Args)> values{engine::MakeFormatArg(args)...};
    return Qolibs::CompositeFormat::Format(format, values);
}
