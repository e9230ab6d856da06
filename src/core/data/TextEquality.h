#pragma once
// Comparisons with texts for a type that holds a text that may be null, as those of
// std::optional<std::string>: a null one equals no text, only std::nullopt. The type gives
// has_value() and EqualsText(std::string_view) (its text, when it has one, equals the view).
#include <optional>
#include <string>
#include <string_view>

namespace Qolibs {

template <class Held>
class TextEquality {
public:
    friend bool operator==(const Held& a, std::string_view b) { return a.has_value() && a.EqualsText(b); }
    friend bool operator==(const Held& a, const std::string& b) { return a == std::string_view(b); }
    friend bool operator==(const Held& a, const char* b) { return a == std::string_view(b); }
    friend bool operator==(const Held& a, const std::optional<std::string>& b) {
        return b ? a == std::string_view(*b) : !a.has_value();
    }
};

}  // namespace Qolibs
