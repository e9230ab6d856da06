#include "FuzzScratch.h"

#include <signal.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/runtime/Debug.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "qo-fuzz-";

fs::path ScratchBase() {
    if (const char* chosen = std::getenv("QO_FUZZ_SCRATCH"); chosen && *chosen) return chosen;
    std::error_code error;
    if (fs::is_directory("/dev/shm", error)) return "/dev/shm";
    return fs::temp_directory_path();
}

// True for the folder of this process or of one that no longer runs: fork mode ends its workers
// by signal, so their exit handlers never remove theirs.
bool Orphaned(const std::string& name) {
    if (!name.starts_with(kPrefix)) return false;
    const std::string digits = name.substr(kPrefix.size());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return false;
    const auto pid = static_cast<pid_t>(std::stol(digits));
    return pid == getpid() || (kill(pid, 0) != 0 && errno == ESRCH);
}

// At exit, by libFuzzer's timed end as by any other: this process's folder and those of dead
// workers go. It reads nothing that static destruction may already have ended.
void Sweep() {
    std::error_code error;
    for (fs::directory_iterator it(ScratchBase(), error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (Orphaned(it->path().filename().string())) fs::remove_all(it->path(), ignored);
    }
}

// Every target sweeps at exit, also the fork mode's parent, which runs no input itself.
[[maybe_unused]] const bool gSweepsAtExit = std::atexit(Sweep) == 0;

}  // namespace

namespace qo_fuzz {

void Quiet() { engine::Debug::SetConsoleEnabled(false); }

const fs::path& ScratchRoot() {
    static const fs::path root = [] {
        fs::path made = ScratchBase() / (std::string(kPrefix) + std::to_string(getpid()));
        // A folder of this name is a dead process's: process ids come round again.
        std::error_code ignored;
        fs::remove_all(made, ignored);
        fs::create_directories(made);
        return made;
    }();
    return root;
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write the scratch file %s\n", path.c_str());
        std::abort();
    }
}

}  // namespace qo_fuzz
