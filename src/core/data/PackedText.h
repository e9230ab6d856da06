#pragma once
// A text that may be null, held in one pointer: null, or an owned block of its length and bytes
// (every empty text shares one static block, so "" costs no allocation). A file list holds tens
// of thousands of records; an optional std::string would take 40 bytes before its heap part.
// Reads hand out the text as optional<string> does (value_or, *, comparison with texts); a
// null text equals no text, only another null. A plain value: no shared state, any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Qolibs {

class PackedText {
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
    friend bool operator==(const PackedText& a, std::string_view b) { return a.has_value() && a.view() == b; }
    friend bool operator==(const PackedText& a, const std::string& b) { return a == std::string_view(b); }
    friend bool operator==(const PackedText& a, const char* b) { return a == std::string_view(b); }
    friend bool operator==(const PackedText& a, const std::optional<std::string>& b) {
        return b ? a == std::string_view(*b) : !a.has_value();
    }

private:
    // The block: the text's length, then its bytes.
    char* mBlock = nullptr;
};

}  // namespace Qolibs
