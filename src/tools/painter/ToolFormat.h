#pragma once
// The tools' log texts in the platform's composite format ("{0:F3}"). A float argument is
// formatted as the float it is (0.1f as "0.1"), not as the double it widens to. Any thread.
#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/text/CompositeFormat.h"
#include "engine/text/FormatArg.h"

namespace tool_format {

// The double with the float's shortest decimal form.
inline double AsWritten(float value) {
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
    double widened = value;
    std::from_chars(text.data(), written.ptr, widened);
    return widened;
}

template <class T>
engine::FormatArg Arg(const T& value) {
    if constexpr (std::is_same_v<T, float>)
        return engine::MakeFormatArg(AsWritten(value));
    else
        return engine::MakeFormatArg(value);
}

}  // namespace tool_format

template <class... Args>
std::string ToolFormat(std::string_view format, const Args&... args) {
    const std::array<engine::FormatArg, sizeof...(Args)> values{tool_format::Arg(args)...};
    return Qolibs::CompositeFormat::Format(format, values);
}
