#include "core/Log.h"

#include <string_view>
#include <vector>

namespace Qolibs {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// UTF-8 to UTF-16 code units; a malformed sequence becomes one replacement character.
std::vector<char16_t> ToUtf16(std::string_view text) {
    std::vector<char16_t> units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) valid = false;
        if (!valid) {
            units.push_back(static_cast<char16_t>(kReplacement));
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            code -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
        i += static_cast<std::size_t>(length);
    }
    return units;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string Prefix(const Log& log) {
    return std::to_string(log.logIndex) + " " + log.timestamp + " [" + LogTypeText(log.logType) + "] ";
}

}  // namespace

const char* LogTypeText(_LogType type) {
    switch (type) {
        case _LogType::Error: return "Error";
        case _LogType::Assert: return "Assert";
        case _LogType::Warning: return "Warning";
        case _LogType::Log: return "Log";
        case _LogType::Exception: return "Exception";
    }
    return "Log";
}

std::string ScrambleLogText(const std::string& utf8, std::uint8_t key) {
    const std::vector<char16_t> units = ToUtf16(utf8);
    std::string out;
    out.reserve(utf8.size() * 2);
    // Only the low byte of a unit changes, so a surrogate stays a surrogate of the same kind and
    // pairs stay pairs.
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i] ^ key;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size()) {
            const char16_t low = units[i + 1] ^ key;
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::string Log::ToStr(bool addStacktrace) const {
    std::string line = Prefix(*this) + condition;
    if (addStacktrace) line += " \n" + stacktrace;
    return line;
}

std::string Log::ToStrEncrypt(std::uint8_t key, bool addStacktrace) const {
    return Prefix(*this) + ScrambleLogText(addStacktrace ? condition + "\n" + stacktrace : condition, key);
}

}  // namespace Qolibs
