#include "app/ConsoleEcho.h"

#include <cstdio>
#include <mutex>

#include "engine/runtime/Debug.h"

namespace qoclient {

void InstallConsoleEcho(bool verbose) {
    engine::Debug::SetConsoleEnabled(false);
    engine::Debug::logMessageReceivedThreaded().Subscribe(
        [verbose](const std::string& condition, const std::string& stackTrace, engine::LogType type) {
            static std::mutex mutex;
            if (!verbose && type == engine::LogType::Log) return;
            std::lock_guard lock(mutex);
            std::FILE* out = type == engine::LogType::Log ? stdout : stderr;
            std::fprintf(out, "[%s] %s\n", engine::LogTypeName(type), condition.c_str());
            if (verbose && !stackTrace.empty()) std::fprintf(out, "%s\n", stackTrace.c_str());
            std::fflush(out);
        });
}

}  // namespace qoclient
