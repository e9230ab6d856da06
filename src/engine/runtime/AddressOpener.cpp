#include "engine/runtime/AddressOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/runtime/Debug.h"

extern char** environ;

namespace engine {
namespace {
std::mutex gMutex;
std::vector<std::string> gRequests;

// The first opener on the PATH; empty when the machine has none.
std::string FindOpener() {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return "";
    std::stringstream folders(path);
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / "xdg-open";
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
    return "";
}
}  // namespace

void AddressOpener::Open(const std::string& address) {
    {
        std::lock_guard lock(gMutex);
        gRequests.push_back(address);
    }
    const std::string opener = FindOpener();
    if (opener.empty()) return;
    std::string program = opener;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, opener.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Debug::LogWarning("cannot start " + opener);
        return;
    }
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
