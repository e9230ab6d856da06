#include "engine/io/PackageFileReader.h"

#include <atomic>
#include <filesystem>

#include "engine/runtime/Application.h"

namespace engine {
namespace {
std::atomic<bool> gInitialised{false};
}  // namespace

void PackageFileReader::Init() { gInitialised = true; }

bool PackageFileReader::initialised() { return gInitialised; }

std::unique_ptr<std::ifstream> PackageFileReader::Open(const std::string& relativePath) {
    std::filesystem::path relative(relativePath);
    while (!relativePath.empty() && relative.has_root_path()) relative = relative.relative_path();
    for (const auto& part : relative) {
        if (part == "..") return nullptr;
    }
    const auto full = std::filesystem::path(Application::streamingAssetsPath()) / relative;
    auto stream = std::make_unique<std::ifstream>(full, std::ios::binary);
    if (!*stream) return nullptr;
    return stream;
}

}  // namespace engine
