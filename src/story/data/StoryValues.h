#pragma once
// The shapes every story record shares: text and lists that may be absent, kept apart from ""
// and from an empty list, since a section file can say either. Stateless.
#include <optional>
#include <string>
#include <vector>

namespace EStory {

using Text = std::optional<std::string>;
template <class T>
using List = std::optional<std::vector<T>>;

// The items of a list; none for an absent one.
template <class T>
const std::vector<T>& Items(const List<T>& list) {
    static const std::vector<T> none;
    return list ? *list : none;
}

// The text, or "" when absent.
inline std::string TextOr(const Text& text) { return text.value_or(std::string()); }

}  // namespace EStory
