#include "engine/text/NumericFormat.h"

#include <charconv>
#include <cmath>

#include "engine/text/FormatException.h"

namespace engine {
namespace {

constexpr const char* kBadSpecifier = "Format specifier was invalid.";
constexpr int kDoublePrecision = 15;
constexpr int kRoundTripPrecision = 17;
constexpr int kSinglePrecision = 7;
constexpr int kSingleRoundTripPrecision = 9;
constexpr int kInt64Precision = 19;
constexpr int kDefaultDecimals = 2;
constexpr int kDefaultExponentDecimals = 6;

// A number as the formatter sees it: 0.DIGITS x 10^scale, without trailing zeros; zero has no
// digits and no sign.
struct Digits {
    bool negative = false;
    std::string digits;
    int scale = 0;
};

struct Specifier {
    char letter;
    int precision;  // -1 when the format gives none
};

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

Specifier ParseSpecifier(std::string_view format) {
    if (format.empty()) return {'G', -1};
    const std::string_view precision = format.substr(1);
    if (!IsAsciiLetter(format[0]) || precision.size() > 2) throw FormatException(kBadSpecifier);
    int value = precision.empty() ? -1 : 0;
    for (char c : precision) {
        if (!IsAsciiDigit(c)) throw FormatException(kBadSpecifier);
        value = value * 10 + (c - '0');
    }
    return {format[0], value};
}

void TrimTrailingZeros(Digits& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

std::uint64_t Magnitude(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    return value < 0 ? ~bits + 1 : bits;
}

Digits FromInteger(std::int64_t value) {
    Digits d;
    const std::uint64_t magnitude = Magnitude(value);
    if (magnitude == 0) return d;
    d.negative = value < 0;
    d.digits = std::to_string(magnitude);
    d.scale = static_cast<int>(d.digits.size());
    TrimTrailingZeros(d);
    return d;
}

Digits FromDouble(double value, int precision) {
    Digits d;
    if (value == 0) return d;  // -0.0 too: the platform prints it unsigned
    d.negative = value < 0;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, precision - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') d.digits += c;
    }
    int exponent = 0;
    std::from_chars(text.data() + e + 2, text.data() + text.size(), exponent);
    if (text[e + 1] == '-') exponent = -exponent;
    d.scale = exponent + 1;
    TrimTrailingZeros(d);
    return d;
}

char DigitAt(const Digits& d, int index) {
    return index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)] : '0';
}

// Keeps `count` leading digits, rounding half away from zero; a result of zero loses its sign.
void Round(Digits& d, int count) {
    const int size = static_cast<int>(d.digits.size());
    int kept = count < 0 ? 0 : (count < size ? count : size);
    if (kept == count && kept < size && d.digits[static_cast<std::size_t>(kept)] >= '5') {
        while (kept > 0 && d.digits[static_cast<std::size_t>(kept) - 1] == '9') --kept;
        if (kept > 0) {
            ++d.digits[static_cast<std::size_t>(kept) - 1];
        } else {
            ++d.scale;
            d.digits[0] = '1';
            kept = 1;
        }
    } else {
        while (kept > 0 && d.digits[static_cast<std::size_t>(kept) - 1] == '0') --kept;
    }
    d.digits.resize(static_cast<std::size_t>(kept));
    if (kept == 0) {
        d.scale = 0;
        d.negative = false;
    }
}

std::string PadDigits(std::string digits, int minDigits) {
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return digits;
}

std::string Exponent(int value, char expChar, int minDigits) {
    return std::string(1, expChar) + (value < 0 ? '-' : '+') + PadDigits(std::to_string(value < 0 ? -value : value), minDigits);
}

std::string Fixed(const Digits& d, int decimals, bool grouped) {
    std::string out;
    if (d.scale > 0) {
        for (int k = 0; k < d.scale; ++k) out += DigitAt(d, k);
    } else {
        out = '0';
    }
    if (grouped) {
        for (int pos = static_cast<int>(out.size()) - 3; pos > 0; pos -= 3) out.insert(static_cast<std::size_t>(pos), 1, ',');
    }
    if (decimals > 0) {
        out += '.';
        for (int k = 0; k < decimals; ++k) out += DigitAt(d, d.scale + k);
    }
    return out;
}

std::string Scientific(const Digits& d, int totalDigits, char expChar) {
    std::string out(1, DigitAt(d, 0));
    if (totalDigits != 1) out += '.';
    for (int k = 1; k < totalDigits; ++k) out += DigitAt(d, k);
    return out + Exponent(d.digits.empty() ? 0 : d.scale - 1, expChar, 3);
}

// Fixed notation unless the exponent reaches the precision or falls below -4.
std::string General(const Digits& d, int maxDigits, char expChar) {
    const bool scientific = d.scale > maxDigits || d.scale < -3;
    int pointAt = scientific ? 1 : d.scale;
    const int size = static_cast<int>(d.digits.size());
    int next = 0;
    std::string out;
    if (pointAt > 0) {
        for (; pointAt > 0; --pointAt) out += DigitAt(d, next++);
    } else {
        out = '0';
    }
    if (next < size || pointAt < 0) {
        out += '.';
        for (; pointAt < 0; ++pointAt) out += '0';
        while (next < size) out += d.digits[static_cast<std::size_t>(next++)];
    }
    if (scientific) out += Exponent(d.scale - 1, expChar, 2);
    return out;
}

std::string FormatDigits(Digits d, Specifier spec, int generalPrecision) {
    const char expChar = spec.letter >= 'a' ? 'e' : 'E';
    std::string body;
    switch (Upper(spec.letter)) {
        case 'F':
        case 'N': {
            const int decimals = spec.precision < 0 ? kDefaultDecimals : spec.precision;
            Round(d, d.scale + decimals);
            body = Fixed(d, decimals, Upper(spec.letter) == 'N');
            break;
        }
        case 'E': {
            const int decimals = spec.precision < 0 ? kDefaultExponentDecimals : spec.precision;
            Round(d, decimals + 1);
            body = Scientific(d, decimals + 1, expChar);
            break;
        }
        case 'G': {
            const int maxDigits = spec.precision < 1 ? generalPrecision : spec.precision;
            Round(d, maxDigits);
            body = General(d, maxDigits, expChar);
            break;
        }
        case 'P': {
            const int decimals = spec.precision < 0 ? kDefaultDecimals : spec.precision;
            if (!d.digits.empty()) d.scale += 2;
            Round(d, d.scale + decimals);
            body = Fixed(d, decimals, true) + " %";
            break;
        }
        default:
            throw FormatException(kBadSpecifier);
    }
    return d.negative ? "-" + body : body;
}

}  // namespace

std::string NumericFormat::Format(std::int64_t value, std::string_view format) {
    const Specifier spec = ParseSpecifier(format);
    switch (Upper(spec.letter)) {
        case 'D': {
            const std::string digits = PadDigits(std::to_string(Magnitude(value)), spec.precision);
            return value < 0 ? "-" + digits : digits;
        }
        case 'X': {
            // Negative values show their 64-bit two's complement, as the platform does for a long.
            char buffer[17];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::uint64_t>(value), 16);
            std::string digits(buffer, result.ptr);
            if (spec.letter == 'X') {
                for (char& c : digits) c = Upper(c);
            }
            return PadDigits(std::move(digits), spec.precision);
        }
        case 'R':
            throw FormatException(kBadSpecifier);
        default:
            return FormatDigits(FromInteger(value), spec, kInt64Precision);
    }
}

namespace {

// A double and a float share every format; they differ in the significant digits taken first
// (`precision`) and in the digits R falls back to when those do not read back as the same value.
template <typename Floating>
std::string FormatFloating(Floating value, std::string_view format, int precision, int roundTripPrecision) {
    const Specifier spec = ParseSpecifier(format);
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    switch (Upper(spec.letter)) {
        case 'R': {
            const Specifier general{'G', -1};
            std::string text = FormatDigits(FromDouble(value, precision), general, precision);
            Floating back = 0;
            std::from_chars(text.data(), text.data() + text.size(), back);
            if (back == value) return text;
            return FormatDigits(FromDouble(value, roundTripPrecision), general, roundTripPrecision);
        }
        case 'D':
        case 'X':
            throw FormatException(kBadSpecifier);
        case 'E':
            return FormatDigits(FromDouble(value, spec.precision > precision - 1 ? roundTripPrecision : precision), spec,
                                precision);
        case 'G':
            return FormatDigits(FromDouble(value, spec.precision > precision ? roundTripPrecision : precision), spec,
                                precision);
        default:
            return FormatDigits(FromDouble(value, precision), spec, precision);
    }
}

}  // namespace

std::string NumericFormat::Format(double value, std::string_view format) {
    return FormatFloating(value, format, kDoublePrecision, kRoundTripPrecision);
}

std::string NumericFormat::FormatSingle(float value, std::string_view format) {
    return FormatFloating(value, format, kSinglePrecision, kSingleRoundTripPrecision);
}

}  // namespace engine
