#pragma once
// One match of a rich-text markup pattern, as plain spans: how many groups the pattern has and,
// for the whole match and its first six groups, their [start, end) in UTF-16 units (start -1 for
// a group that took no part). A pattern of more groups reports only the ones kept. Plain value.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace Qolibs {

struct MarkupMatch {
    static constexpr int kKept = 7;  // the whole match and groups 1 to 6

    int groupCount = 0;
    std::array<int, kKept> start{};
    std::array<int, kKept> end{};

    void Clear() {
        start.fill(-1);
        end.fill(-1);
    }
    void Set(int group, std::size_t from, std::size_t to) {
        start[group] = static_cast<int>(from);
        end[group] = static_cast<int>(to);
    }
    // The group's text in `text` (the text matched), or nothing when it took no part or is not kept.
    std::optional<std::u16string_view> Group(std::u16string_view text, int group) const {
        if (group >= kKept || start[group] < 0) return std::nullopt;
        return text.substr(static_cast<std::size_t>(start[group]), static_cast<std::size_t>(end[group] - start[group]));
    }
};

}  // namespace Qolibs
