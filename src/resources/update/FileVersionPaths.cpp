/*
 * Turns a file-list entry into its content-server name and its installed, staged and partial
 * paths, and measures how much of it is already staged. FileVersionManager asks IsSafeListName
 * before it uses such a path.
 */
#include "resources/update/FileVersionPaths.h"

#include <filesystem>

#include "core/io/PathUtil.h"
#include "core/io/RelativePath.h"
#include "resources/update/ResDownLoadManager.h"

namespace Qolibs {
namespace fs = std::filesystem;

namespace {

std::string StagingFolder(const FileVersionVo& vo) {
    const std::string folder = ResDownLoadManager::GetDownLoadDir(vo.ModuleType);
    // Asking for a staged or partial path therefore creates the folder, even from a mere size
    // query.
    fs::create_directories(folder);
    return folder;
}

}  // namespace

std::string GetUrlName(const FileVersionVo& vo) {
    return PathUtil::GetPathAppendHash(vo.Name.value_or(""), vo.FileMd5.value_or(""));
}

std::string GetPersistentSavePath(const FileVersionVo& vo) { return PathUtil::GetPersistentAssetsWPath(vo.Name.value_or("")); }

std::string GetDownLoadSavePath(const FileVersionVo& vo) { return StagingFolder(vo) + "/" + vo.Name.value_or(""); }

std::string GetTempDownLoadSavePath(const FileVersionVo& vo) { return StagingFolder(vo) + "/" + GetUrlName(vo) + ".temp"; }

std::int64_t GetExistSize(const FileVersionVo& vo) {
    std::error_code error;
    const std::string staged = GetDownLoadSavePath(vo);
    if (fs::exists(staged, error)) {
        const auto length = static_cast<std::int64_t>(fs::file_size(staged, error));
        // For a TotalSize of 500, a staged file of 500 bytes answers 500, while one of 300 is
        // deleted and the partial file is measured instead. A zero-length match also falls through
        // to the partial file.
        if (length == vo.TotalSize) {
            if (length > 0) return length;
        } else {
            fs::remove(staged, error);
        }
    }
    const std::string partial = GetTempDownLoadSavePath(vo);
    if (fs::exists(partial, error)) return static_cast<std::int64_t>(fs::file_size(partial, error));
    return 0;
}

bool IsSafeListName(const FileVersionVo& vo) { return IsNameBelowRoot(vo.Name.value_or(""), "文件列表中的文件名被拒绝："); }

}  // namespace Qolibs
