#include "core/data/DigestText.h"

namespace Qolibs {
namespace {

constexpr char kHex[] = "0123456789abcdef";
constexpr std::uint8_t kNoDigit = 0xFF;

// The value of each byte as a lowercase hexadecimal digit, or kNoDigit.
constexpr std::array<std::uint8_t, 256> kDigitValues = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(kNoDigit);
    for (std::uint8_t i = 0; i < 16; ++i) values[static_cast<unsigned char>(kHex[i])] = i;
    return values;
}();

}  // namespace

DigestText::DigestText(std::string_view text) {
    if (text.size() == 2 * mDigest.size()) {
        std::uint8_t invalid = 0;
        for (std::size_t i = 0; i < mDigest.size(); ++i) {
            const std::uint8_t high = kDigitValues[static_cast<unsigned char>(text[2 * i])];
            const std::uint8_t low = kDigitValues[static_cast<unsigned char>(text[2 * i + 1])];
            invalid |= high | low;  // kNoDigit sets the high bits no digit has
            mDigest[i] = static_cast<std::uint8_t>(high << 4 | (low & 0xF));
        }
        mIsDigest = (invalid & 0xF0) == 0;
    }
    if (!mIsDigest) {
        mDigest = {};
        mOther = PackedText(text);
    }
}

DigestText::DigestText(const std::optional<std::string>& text) {
    if (text) *this = DigestText(std::string_view(*text));
}

std::string DigestText::Text() const {
    if (!mIsDigest) return std::string(mOther.view());
    std::string text(2 * mDigest.size(), '\0');
    for (std::size_t i = 0; i < mDigest.size(); ++i) {
        text[2 * i] = kHex[mDigest[i] >> 4];
        text[2 * i + 1] = kHex[mDigest[i] & 0xF];
    }
    return text;
}

}  // namespace Qolibs
