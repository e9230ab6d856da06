#include "core/log/Log.h"

#include <string_view>
#include <vector>

#include "core/text/Utf8.h"

namespace Qolibs {
namespace {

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
    const std::u16string units = ToUtf16(utf8);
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
