#include "core/launch/LaunchProvider.h"

#include <mutex>
#include <set>
#include <string>

#include "engine/runtime/Debug.h"

namespace Qolibs {
namespace {
std::mutex gMutex;
std::set<std::string, std::less<>> gReported;  // under gMutex
}  // namespace

void ReportMissingProvider(std::string_view name) {
    {
        std::lock_guard lock(gMutex);
        if (!gReported.emplace(name).second) return;
    }
    // An info line: a build may lack a provider by design (none has a toast yet), and a good run
    // keeps the console's error stream empty.
    engine::Debug::Log("QO_launch: no " + std::string(name) + " provider is installed; what needs it is skipped");
}

void ForgetMissingProviders() {
    std::lock_guard lock(gMutex);
    gReported.clear();
}

}  // namespace Qolibs
