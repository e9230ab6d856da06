#include "core/data/DigestText.h"

#include <new>
#include <utility>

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
    std::array<std::uint8_t, 16> digest{};
    std::uint8_t invalid = text.size() == 2 * digest.size() ? 0 : kNoDigit;
    for (std::size_t i = 0; invalid == 0 && i < digest.size(); ++i) {
        const std::uint8_t high = kDigitValues[static_cast<unsigned char>(text[2 * i])];
        const std::uint8_t low = kDigitValues[static_cast<unsigned char>(text[2 * i + 1])];
        invalid = (high | low) & 0xF0;  // kNoDigit sets the high bits no digit has
        digest[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    mIsDigest = invalid == 0;
    if (mIsDigest) new (&mDigest) std::array<std::uint8_t, 16>(digest);
    else new (&mOther) PackedText(text);
}

DigestText::DigestText(const std::optional<std::string>& text) : DigestText(text ? std::string_view(*text) : std::string_view()) {
    if (!text) mOther = PackedText();  // "" is held as a text, never as a digest
}

DigestText::DigestText(const DigestText& other) : mIsDigest(other.mIsDigest) {
    if (mIsDigest) new (&mDigest) std::array<std::uint8_t, 16>(other.mDigest);
    else new (&mOther) PackedText(other.mOther);
}

DigestText::DigestText(DigestText&& other) noexcept : mIsDigest(other.mIsDigest) {
    if (mIsDigest) new (&mDigest) std::array<std::uint8_t, 16>(other.mDigest);
    else new (&mOther) PackedText(std::move(other.mOther));
}

DigestText& DigestText::operator=(DigestText other) noexcept {
    this->~DigestText();
    new (this) DigestText(std::move(other));
    return *this;
}

DigestText::~DigestText() {
    if (!mIsDigest) mOther.~PackedText();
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
