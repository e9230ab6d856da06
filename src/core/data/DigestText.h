#pragma once
// A text that is most often an MD5 digest: 32 lowercase hexadecimal digits are held as their 16
// bytes and turned back into the same digits where read; any other text, and null, is held as
// given. Reads and comparisons behave as those of the text itself (see PackedText). A plain
// value: no shared state, any thread.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/PackedText.h"

namespace Qolibs {

class DigestText : public TextEquality<DigestText> {
public:
    DigestText() : mOther() {}
    DigestText(std::nullopt_t) : DigestText() {}
    DigestText(std::string_view text);
    DigestText(const std::string& text) : DigestText(std::string_view(text)) {}
    DigestText(const char* text) : DigestText(std::string_view(text)) {}
    DigestText(const std::optional<std::string>& text);
    DigestText(const DigestText& other);
    DigestText(DigestText&& other) noexcept;
    DigestText& operator=(DigestText other) noexcept;
    ~DigestText();

    bool has_value() const { return mIsDigest || mOther.has_value(); }
    explicit operator bool() const { return has_value(); }
    std::string operator*() const { return Text(); }
    std::string value_or(std::string_view fallback) const { return has_value() ? Text() : std::string(fallback); }
    operator std::optional<std::string>() const {
        if (!has_value()) return std::nullopt;
        return Text();
    }

    // Every text of digest form is held as a digest, so equal texts are held alike.
    friend bool operator==(const DigestText& a, const DigestText& b) {
        return a.mIsDigest == b.mIsDigest && (a.mIsDigest ? a.mDigest == b.mDigest : a.mOther == b.mOther);
    }
    bool EqualsText(std::string_view text) const { return Text() == text; }

private:
    // The text; empty for a null one.
    std::string Text() const;

    // One or the other, as mIsDigest says: two digests a record, so 24 bytes rather than 32.
    union {
        std::array<std::uint8_t, 16> mDigest;
        PackedText mOther;  // the text when it is no digest
    };
    bool mIsDigest = false;
};

}  // namespace Qolibs
