/*
 * Turns package names into folders below one staging root and deletes those folders again. Folder
 * is the gate: it refuses a name that could lead out of the root, and Remove builds its path
 * through it.
 */
#include "resources/zip/ZipStaging.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/log/Debuger.h"

namespace Qolibs {

namespace fs = std::filesystem;

namespace {
constexpr const char* kStagingFolder = "unzipping";

// Stops at one character, so "/" stays "/", while "res//" becomes "res".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}
}  // namespace

ZipStaging::ZipStaging(std::string gameResPath, std::string zipGameResPath)
    : mGameResPath(WithoutTrailingSlash(std::move(gameResPath))),
      mRoot(WithoutTrailingSlash(std::move(zipGameResPath)) + "/" + kStagingFolder) {}

bool ZipStaging::IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string ZipStaging::Folder(const std::string& zipName) const {
    if (!IsPlainFileName(zipName))
        throw std::invalid_argument("package name is not a plain file name: " + zipName);
    return mRoot + "/" + zipName + "/";
}

std::string ZipStaging::GameResPath(const std::string& relativePath) const { return mGameResPath + "/" + relativePath; }

void ZipStaging::RemoveStale() const {
    std::error_code error;
    // A missing root is no error for remove_all, so a first run logs nothing.
    fs::remove_all(mRoot, error);
    if (error) Debuger::Error("ZipStaging : cannot remove " + mRoot + ": " + error.message());
}

void ZipStaging::Remove(const std::string& zipName) const {
    std::error_code error;
    // A bad name throws here, before anything is deleted; only file system errors are logged.
    const std::string folder = Folder(zipName);
    fs::remove_all(folder, error);
    if (error) Debuger::Error("ZipStaging : cannot remove " + folder + ": " + error.message());
}

}  // namespace Qolibs
