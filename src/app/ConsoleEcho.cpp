#include "app/ConsoleEcho.h"

#include <atomic>
#include <cstdio>
#include <mutex>

#include "engine/runtime/Debug.h"

namespace qoclient {
namespace {
std::atomic<long> gErrors{0};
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
            std::fprintf(out, "[%s] %s\n", engine::LogTypeName(type), condition.c_str());
            if (verbose && !stackTrace.empty()) std::fprintf(out, "%s\n", stackTrace.c_str());
            std::fflush(out);
        });
}

long LoggedErrors() { return gErrors.load(std::memory_order_relaxed); }

}  // namespace qoclient
