#pragma once
// The engine's log hub: every log line of every thread passes here. It prints to the console
// (stderr) unless silenced and raises the threaded log event that log capture listens to.
#include <exception>
#include <string>
#include <string_view>

#include "engine/runtime/Event.h"

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

class Debug {
public:
    // condition (the text), stack trace (may be empty), type; raised on the logging thread.
    using LogEvent = Event<const std::string&, const std::string&, LogType>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& error);
    static void LogException(std::string_view message, std::string_view stackTrace = {});
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    static LogEvent& logMessageReceivedThreaded();

    // Console echo; on by default. Tests and quiet runs switch it off.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
};

}  // namespace engine
