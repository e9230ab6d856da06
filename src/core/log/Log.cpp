#include "core/log/Log.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "core/text/Utf8.h"

namespace Qolibs {
namespace {

// "{index} {time} [{type}] " in a string with room for `textSize` more bytes, the text that follows.
std::string Prefix(const Log& log, std::size_t textSize) {
    char digits[24];
    const std::string_view index(digits, std::to_chars(digits, digits + sizeof digits, log.logIndex).ptr);
    const std::string_view type = LogTypeText(log.logType);
    std::string line;
    line.reserve(index.size() + log.timestamp.size() + type.size() + 5 + textSize);
    line.append(index).append(1, ' ').append(log.timestamp).append(" [").append(type).append("] ");
    return line;
}

// A code point's UTF-16 units XORed with the key and joined again. Only a unit's low byte changes,
// so a character of the basic plane stays there and out of the surrogate range, and the halves of
// a pair stay the halves of a pair.
char32_t ScrambleCodePoint(char32_t cp, std::uint8_t key) {
    if (cp < 0x10000) return cp ^ key;
    const char32_t high = (0xD800 + ((cp - 0x10000) >> 10)) ^ key;
    const char32_t low = (0xDC00 + ((cp - 0x10000) & 0x3FF)) ^ key;
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

bool IsAscii(char byte) { return static_cast<unsigned char>(byte) < 0x80; }

// A run of ASCII scrambled without decoding: under a key below 0x80 each byte stays one byte;
// under a key with the high bit each becomes a character of U+0080..U+00FF, two bytes.
void AppendScrambledAscii(std::string& out, std::string_view run, std::uint8_t key) {
    const std::size_t from = out.size();
    if (key < 0x80) {
        out.resize(from + run.size());
        std::transform(run.begin(), run.end(), out.begin() + from,
                       [key](char byte) { return static_cast<char>(byte ^ key); });
        return;
    }
    out.resize(from + 2 * run.size());
    char* at = out.data() + from;
    for (const char byte : run) {
        const unsigned unit = static_cast<unsigned char>(byte) ^ key;
        *at++ = static_cast<char>(0xC0 | (unit >> 6));
        *at++ = static_cast<char>(0x80 | (unit & 0x3F));
    }
}

// One pass over the text: runs of ASCII at once, every other character decoded, a malformed byte
// standing for one replacement character.
void AppendScrambled(std::string& out, std::string_view text, std::uint8_t key) {
    for (std::size_t at = 0; at < text.size();) {
        if (IsAscii(text[at])) {
            const std::size_t end =
                static_cast<std::size_t>(std::find_if_not(text.begin() + at, text.end(), IsAscii) - text.begin());
            AppendScrambledAscii(out, text.substr(at, end - at), key);
            at = end;
            continue;
        }
        const auto decoded = DecodeUtf8(text, at);
        AppendUtf8(out, ScrambleCodePoint(decoded ? decoded->first : U'\uFFFD', key));
        at += decoded ? decoded->second : 1;
    }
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
    std::string out;
    out.reserve(utf8.size());
    AppendScrambled(out, utf8, key);
    return out;
}

std::string Log::ToStr(bool addStacktrace) const {
    std::string line = Prefix(*this, condition.size() + (addStacktrace ? 2 + stacktrace.size() : 0));
    line += condition;
    if (addStacktrace) line.append(" \n").append(stacktrace);
    return line;
}

std::string Log::ToStrEncrypt(std::uint8_t key, bool addStacktrace) const {
    std::string line = Prefix(*this, condition.size() + (addStacktrace ? 1 + stacktrace.size() : 0));
    AppendScrambled(line, condition, key);
    // No character runs across the line feed (it is no continuation byte), so the parts scramble
    // as their join would.
    if (addStacktrace) {
        AppendScrambled(line, "\n", key);
        AppendScrambled(line, stacktrace, key);
    }
    return line;
}

}  // namespace Qolibs
