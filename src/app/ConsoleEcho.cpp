#include "app/ConsoleEcho.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "engine/runtime/Debug.h"

namespace qoclient {
namespace {
std::atomic<long> gErrors{0};

// A Lua error's text carries its traceback after the message (the log file keeps both); the
// terminal shows the traceback, like any stack trace, only when verbose.
std::string WithoutLuaTraceback(const std::string& condition) {
    return condition.substr(0, condition.find("\nstack traceback:"));
}
}  // namespace

void InstallConsoleEcho(bool verbose) {
    engine::Debug::SetConsoleEnabled(false);
    engine::Debug::logMessageReceivedThreaded().Subscribe(
        [verbose](const std::string& condition, const std::string& stackTrace, engine::LogType type) {
            static std::mutex mutex;
            if (type == engine::LogType::Error || type == engine::LogType::Assert || type == engine::LogType::Exception) {
                gErrors.fetch_add(1, std::memory_order_relaxed);
            }
            if (!verbose && type == engine::LogType::Log) return;
            std::lock_guard lock(mutex);
            std::FILE* out = type == engine::LogType::Log ? stdout : stderr;
            const std::string text = verbose ? condition : WithoutLuaTraceback(condition);
            std::fprintf(out, "[%s] %s\n", engine::LogTypeName(type), text.c_str());
            if (verbose && !stackTrace.empty()) std::fprintf(out, "%s\n", stackTrace.c_str());
            std::fflush(out);
        });
}

long LoggedErrors() { return gErrors.load(std::memory_order_relaxed); }

}  // namespace qoclient
