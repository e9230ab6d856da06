/*
 * Keeps the flags in an atomic and the path under a mutex; CaFile returns a copy made under the
 * lock, so a later SetCaFile cannot disturb it.
 */
#include "engine/net/TlsSettings.h"

#include <atomic>
#include <mutex>

namespace engine {
namespace {
std::atomic<int> gFlags{0};
std::mutex gCaMutex;
std::string gCaFile;
}  // namespace

int TlsSettings::ProtocolFlags() { return gFlags.load(); }
void TlsSettings::SetProtocolFlags(int flags) { gFlags.store(flags); }

std::string TlsSettings::CaFile() {
    std::lock_guard lock(gCaMutex);
    return gCaFile;
}

void TlsSettings::SetCaFile(std::string path) {
    std::lock_guard lock(gCaMutex);
    gCaFile = std::move(path);
}

}  // namespace engine
