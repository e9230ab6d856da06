/*
 * Turns framework and script messages into single prefixed strings and sends them to the engine
 * log at the matching severity. Overloads without arguments hand Prefixed an empty list, which
 * makes it take the text as it is. Assert builds its text the same way but throws it, and LogLua
 * uses a replaceable table of level names for its prefix.
 */
#include "core/log/Debuger.h"

#include "core/errors/AssertException.h"
#include "core/text/CompositeFormat.h"
#include "core/log/DebugView.h"
#include "core/log/LogLevel.h"
#include "engine/runtime/Debug.h"

namespace Qolibs {
namespace {

// The message goes in after formatting, so braces it holds are never read a second time.
std::string Prefixed(std::string_view prefix, std::string_view format, std::span<const engine::FormatArg> args) {
    std::string line(prefix);
    // With arguments 3 and 10, "{0} of {1}" becomes "3 of 10" after the prefix. Without arguments,
    // a text such as "{done}" skips the formatter.
    line += args.empty() ? std::string(format) : CompositeFormat::Format(format, args);
    return line;
}

constexpr std::string_view kInfo = "App Info ==> ";
constexpr std::string_view kWarn = "App Warn ==> ";
constexpr std::string_view kError = "App Error ==> ";

}  // namespace

void Debuger::Log(std::string_view message) { engine::Debug::Log(Prefixed(kInfo, message, {})); }
void Debuger::Log(std::string_view format, std::span<const engine::FormatArg> args) {
    engine::Debug::Log(Prefixed(kInfo, format, args));
}

void Debuger::Warning(std::string_view message) { engine::Debug::LogWarning(Prefixed(kWarn, message, {})); }
void Debuger::Warning(std::string_view format, std::span<const engine::FormatArg> args) {
    engine::Debug::LogWarning(Prefixed(kWarn, format, args));
}

void Debuger::Error(std::string_view message) { engine::Debug::LogError(Prefixed(kError, message, {})); }
void Debuger::Error(std::string_view format, std::span<const engine::FormatArg> args) {
    engine::Debug::LogError(Prefixed(kError, format, args));
}

void Debuger::Assert(bool condition) { Assert(condition, {}); }

void Debuger::Assert(bool condition, std::string_view message, std::span<const engine::FormatArg> args) {
    // The text is formatted only on failure, so a passing check does no formatting work.
    if (condition) return;
    throw AssertException(Prefixed("Assert Failed! ", message, args));
}

void Debuger::LogCus(const engine::FormatArg&, const engine::FormatArg&, std::string_view) {}

void Debuger::LogLua(std::string_view message, int level, const std::optional<std::string>& trace) {
    const std::vector<std::string>& names = LogTypeNames();
    // The bound follows the table's current size, so a shorter table set by the scripts also
    // narrows the accepted levels.
    if (level < 0 || static_cast<std::size_t>(level) >= names.size()) {
        throw std::out_of_range("Index was outside the bounds of the array.");
    }
    std::string line = "lua " + names[static_cast<std::size_t>(level)] + " ==> ";
    line += message;
    if (trace) line += "\n" + *trace;
    // Severity comes from the number, not the name: renaming entry 4 changes the printed text, yet
    // the line stays a warning.
    switch (static_cast<LogLevel>(level)) {
        case LogLevel::Warning: engine::Debug::LogWarning(line); break;
        case LogLevel::Error: engine::Debug::LogError(line); break;
        default: engine::Debug::Log(line); break;
    }
}

// Returns the table itself, so an edit shows in every later LogLua line.
std::vector<std::string>& Debuger::LogTypeNames() {
    static std::vector<std::string> names{"All", "Trace", "Debug", "Info", "Warning", "Error"};
    return names;
}

void Debuger::Init() {
    // IsSetup only tests; GetInstance would log this same error itself and the line would appear
    // twice.
    if (!DebugView::IsSetup()) Error("DebugView instance is not setup ! please setup first !");
}

}  // namespace Qolibs
