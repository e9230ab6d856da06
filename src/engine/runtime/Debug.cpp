/*
 * Sends log messages to stderr and to subscribers, and collects debug lines for drawing. The Log
 * functions all pass through Write, which prints if the console is on and then invokes the event
 * either way. Drawn lines are a separate, main-thread list that grows until ClearDrawnLines.
 */
#include "engine/runtime/Debug.h"

#include <atomic>
#include <cassert>
#include <cstdio>
#include <mutex>

#include "engine/runtime/MainThread.h"

namespace engine {
namespace {
std::atomic<bool> gConsoleEnabled{true};
// Keeps a message and its stack trace together when several threads log at once.
std::mutex gConsoleMutex;
}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    // Reached only by a value outside the enumerators.
    return "Log";
}

Debug::LogEvent& Debug::logMessageReceivedThreaded() {
    static LogEvent event;
    return event;
}

static std::vector<DebugLine>& DrawnLines() {
    // The list has no lock, so it relies on main-thread use, checked where asserts are enabled.
    assert(MainThread::IsMainThread());
    static std::vector<DebugLine> lines;
    return lines;
}

void Debug::DrawLine(const Vector3& start, const Vector3& end, const Color& color, float duration) {
    DrawnLines().push_back({start, end, color, duration});
}
const std::vector<DebugLine>& Debug::drawnLines() { return DrawnLines(); }
void Debug::ClearDrawnLines() { DrawnLines().clear(); }

void Debug::SetConsoleEnabled(bool enabled) { gConsoleEnabled = enabled; }
bool Debug::ConsoleEnabled() { return gConsoleEnabled; }

void Debug::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    // A string_view need not end in a null character, which the %s below requires, so both are
    // copied into strings.
    const std::string condition(message);
    const std::string trace(stackTrace);
    if (gConsoleEnabled) {
        std::lock_guard lock(gConsoleMutex);
        std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), condition.c_str());
        if (!trace.empty()) std::fprintf(stderr, "%s\n", trace.c_str());
    }
    // Invoked after the console lock is released: a handler that logs would otherwise lock the
    // same mutex twice on one thread.
    logMessageReceivedThreaded().Invoke(condition, trace, type);
}

void Debug::Log(std::string_view message) { Write(LogType::Log, message); }
void Debug::LogWarning(std::string_view message) { Write(LogType::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogType::Error, message); }
void Debug::LogException(const std::exception& error) { Write(LogType::Exception, error.what()); }
void Debug::LogException(std::string_view message, std::string_view stackTrace) {
    Write(LogType::Exception, message, stackTrace);
}

}  // namespace engine
