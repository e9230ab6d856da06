#pragma once
// Search and removal by a predicate that takes a context argument beside the element, so that a
// caller passes its state without a capturing closure. Each reads the count once and calls
// `match` once per element it looks at, in order.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ShaderVariantCollector {

class ListExtra {
public:
    // The first index whose element matches; -1 when none does.
    template <class T, class C, class Match>
    static std::int32_t FindIndex(const std::vector<T>& list, const C& ctx, Match match) {
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (match(list[i], ctx)) return static_cast<std::int32_t>(i);
        }
        return -1;
    }

    // Removes every matching element, keeping the others in their order; the number removed.
    template <class T, class C, class Match>
    static std::int32_t RemoveAllEx(std::vector<T>& list, const C& ctx, Match match) {
        const std::size_t count = list.size();
        std::size_t write = 0;
        while (write < count && !match(list[write], ctx)) ++write;
        if (write == count) return 0;
        for (std::size_t read = write + 1; read < count; ++read) {
            if (!match(list[read], ctx)) list[write++] = std::move(list[read]);
        }
        const auto removed = static_cast<std::int32_t>(count - write);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(write), list.end());
        return removed;
    }

    template <class T, class C, class Match>
    static std::int32_t RemoveAll(std::vector<T>& list, const C& ctx, Match match) {
        return RemoveAllEx(list, ctx, match);
    }
};

}  // namespace ShaderVariantCollector
