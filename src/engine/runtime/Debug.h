#pragma once
// The engine's log hub: every log line of every thread passes here. It prints to the console
// (stderr) unless silenced and raises the threaded log event that log capture listens to. Beside
// it, the debug lines drawn, recorded for tests.
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include "engine/runtime/Event.h"

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

struct DebugLine {
    Vector3 start;
    Vector3 end;
    Color color;
    // Seconds it stays.
    float duration = 0;
};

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

    // A line drawn for debugging, kept as a record (nothing is drawn headless): main thread only.
    static void DrawLine(const Vector3& start, const Vector3& end, const Color& color, float duration);
    // The lines drawn since the last clear, in order; main thread only.
    static const std::vector<DebugLine>& drawnLines();
    static void ClearDrawnLines();

    // Console echo; on by default. Tests and quiet runs switch it off.
    static void SetConsoleEnabled(bool enabled);
    static bool ConsoleEnabled();
};

}  // namespace engine
