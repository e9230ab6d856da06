#include "FuzzScratch.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/runtime/Debug.h"

namespace fs = std::filesystem;

namespace qo_fuzz {
namespace {

fs::path ScratchBase() {
    if (const char* chosen = std::getenv("QO_FUZZ_SCRATCH"); chosen && *chosen) return chosen;
    std::error_code error;
    if (fs::is_directory("/dev/shm", error)) return "/dev/shm";
    return fs::temp_directory_path();
}

void RemoveScratch() {
    std::error_code ignored;
    fs::remove_all(ScratchRoot(), ignored);
}

}  // namespace

void Quiet() { engine::Debug::SetConsoleEnabled(false); }

const fs::path& ScratchRoot() {
    static const fs::path root = [] {
        fs::path made = ScratchBase() / ("qo-fuzz-" + std::to_string(getpid()));
        // A folder of this name is a dead process's: fork mode ends its workers by signal, so
        // their exit handlers never remove theirs, and process ids come round again.
        std::error_code ignored;
        fs::remove_all(made, ignored);
        fs::create_directories(made);
        std::atexit(RemoveScratch);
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
