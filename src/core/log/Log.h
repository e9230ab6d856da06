#pragma once
#include <cstdint>
#include <string>

namespace Qolibs {

// The engine's log types, with the engine's numbers.
enum class _LogType : std::int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeText(_LogType type);

// One captured log message.
struct Log {
    _LogType logType = _LogType::Log;
    std::string condition;
    std::string stacktrace;
    std::string timestamp;  // local time at capture, "yyyy-MM-dd HH:mm:ss.fff"
    std::int64_t logIndex = 0;

    Log CreateCopy() const { return *this; }

    // "{index} {time} [{type}] {condition}", with " \n{stacktrace}" when asked for.
    std::string ToStr(bool addStacktrace) const;
    // "{index} {time} [{type}] {text}" where text (condition, and "\n" + stacktrace when asked
    // for) is scrambled: every UTF-16 code unit XORed with `key`, then written as UTF-8.
    std::string ToStrEncrypt(std::uint8_t key, bool addStacktrace) const;
};

// The scrambling of log text; applying it twice gives the text back.
std::string ScrambleLogText(const std::string& utf8, std::uint8_t key);

}  // namespace Qolibs
