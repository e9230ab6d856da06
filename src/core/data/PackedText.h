#pragma once
// A text that may be null, held in one pointer: null, or an owned block of its length and bytes
// (every empty text shares one static block, so "" costs no allocation). A file list holds tens
// of thousands of records; an optional std::string would take 40 bytes before its heap part.
// Reads hand out the text as optional<string> does (value_or, *, comparison with texts). A plain value: no shared state, any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/data/TextEquality.h"

namespace Qolibs {

class PackedText : public TextEquality<PackedText> {
public:
    PackedText() = default;
    PackedText(std::nullopt_t) {}
    PackedText(std::string_view text);
    PackedText(const std::string& text) : PackedText(std::string_view(text)) {}
    PackedText(const char* text) : PackedText(std::string_view(text)) {}
    PackedText(const std::optional<std::string>& text);
    PackedText(const PackedText& other);
    PackedText(PackedText&& other) noexcept : mBlock(other.mBlock) { other.mBlock = nullptr; }
    PackedText& operator=(PackedText other) noexcept {
        std::swap(mBlock, other.mBlock);
        return *this;
    }
    ~PackedText();

    bool has_value() const { return mBlock != nullptr; }
    explicit operator bool() const { return has_value(); }
    // The text; empty for a null one.
    std::string_view view() const;
    std::string operator*() const { return std::string(view()); }
    std::string value_or(std::string_view fallback) const { return std::string(has_value() ? view() : fallback); }
    operator std::optional<std::string>() const {
        if (!has_value()) return std::nullopt;
        return std::string(view());
    }

    friend bool operator==(const PackedText& a, const PackedText& b) {
        return a.has_value() == b.has_value() && a.view() == b.view();
    }
    bool EqualsText(std::string_view text) const { return view() == text; }

private:
    // The block: the text's length, then its bytes.
    char* mBlock = nullptr;
};

}  // namespace Qolibs
