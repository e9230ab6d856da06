#pragma once
// The one logging facade of the framework and the scripts. Framework lines carry a fixed prefix
// ("App Info ==> ", "App Warn ==> ", "App Error ==> "); script lines come through LogLua. Every
// line goes to the engine's log hub, which log capture copies into the log file.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/FormatArg.h"

namespace Qolibs {

class Debuger {
public:
    // Writes the message as is: braces are not interpreted.
    static void Log(std::string_view message);
    // Formats the message as a composite format first, but only when there are arguments.
    static void Log(std::string_view format, std::span<const engine::FormatArg> args);
    template <engine::FormatArgSource... A>
        requires(sizeof...(A) > 0)
    static void Log(std::string_view format, const A&... args) {
        const engine::FormatArg list[] = {engine::MakeFormatArg(args)...};
        Log(format, std::span<const engine::FormatArg>(list));
    }

    static void Warning(std::string_view message);
    static void Warning(std::string_view format, std::span<const engine::FormatArg> args);
    template <engine::FormatArgSource... A>
        requires(sizeof...(A) > 0)
    static void Warning(std::string_view format, const A&... args) {
        const engine::FormatArg list[] = {engine::MakeFormatArg(args)...};
        Warning(format, std::span<const engine::FormatArg>(list));
    }

    static void Error(std::string_view message);
    static void Error(std::string_view format, std::span<const engine::FormatArg> args);
    template <engine::FormatArgSource... A>
        requires(sizeof...(A) > 0)
    static void Error(std::string_view format, const A&... args) {
        const engine::FormatArg list[] = {engine::MakeFormatArg(args)...};
        Error(format, std::span<const engine::FormatArg>(list));
    }

    // Throws AssertException "Assert Failed! " followed by the message (formatted when there are
    // arguments) when the condition is false.
    // Looks up the debug console; logs the standard "not setup" error when none is installed.
    static void Init();

    static void Assert(bool condition);
    static void Assert(bool condition, std::string_view message, std::span<const engine::FormatArg> args = {});

    // Kept for the scripts that still call it; it does nothing.
    static void LogCus(const engine::FormatArg& message, const engine::FormatArg& trace, std::string_view detail);

    // "lua <level name> ==> <message>", then "\n" and the trace when there is one (even empty).
    // Level 4 is a warning, 5 an error, anything else an info line. A level outside
    // LogTypeNames() throws std::out_of_range and logs nothing.
    static void LogLua(std::string_view message, int level, const std::optional<std::string>& trace);

    // The level names indexed by LogLevel; the scripts may read and replace them (main thread).
    static std::vector<std::string>& LogTypeNames();
};

}  // namespace Qolibs
