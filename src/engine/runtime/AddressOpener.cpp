#include "engine/runtime/AddressOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>
#include <thread>

extern char** environ;

namespace engine {
namespace {
std::mutex gMutex;
std::vector<std::string> gRequests;
constexpr const char* kOpener = "xdg-open";
}  // namespace

void AddressOpener::Open(const std::string& address) {
    {
        std::lock_guard lock(gMutex);
        gRequests.push_back(address);
    }
    std::string program = kOpener;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // A machine without the opener (a headless one) only records the request.
    if (posix_spawnp(&pid, kOpener, nullptr, nullptr, argv, environ) != 0) return;
    // Reaped in the background, so the opener leaves no zombie and the frame does not wait.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

std::vector<std::string> AddressOpener::Requests() {
    std::lock_guard lock(gMutex);
    return gRequests;
}

void AddressOpener::ClearRequests() {
    std::lock_guard lock(gMutex);
    gRequests.clear();
}

}  // namespace engine
