#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Qolibs {

// Whole-file reads for the scripts and the loader, with deciphering of script and data files.
class FileProxy {
public:
    using Acceptable = std::function<bool(const std::string& bytes)>;

    // "\" becomes "/"; a local path or a "file://" URL. Missing or unreadable: empty.
    static std::string GetFileByte(std::string filePath);
    // DES under the common key; empty input unchanged; any failure gives nullopt.
    static std::optional<std::string> DecryptBytes(const std::string& bytes);
    // Deciphered bytes when they decipher, else the bytes as stored; editor runs skip deciphering.
    static std::string Load(const std::string& cusPath);
    // Load, but deciphered bytes that `acceptable` rejects give way to the stored bytes when
    // those are acceptable: a plain script whose length is a multiple of 8 can "decipher" into
    // garbage.
    static std::string Load(const std::string& cusPath, const Acceptable& acceptable);
    static void GetFileByteAysn(std::string filePath, std::function<void(const std::string&)> call);
    // Entries of a folder (not recursive) ending in "." + suffix; nullopt when it does not exist.
    static std::optional<std::vector<std::string>> GetFileList(const std::string& dirPath,
                                                               const std::string& suffix);
    static std::optional<std::vector<std::string>> GetStreamFileList(const std::string& dirPath,
                                                                     const std::string& suffix);
    // Editor diagnostics: whether a file below the persistent Lua folder matches the path exactly
    // in letter case.
    static bool CheckLuaPath(const std::string& searchPath);
    // The list CheckLuaPath builds once is kept for the process; tests start over with this.
    static void ResetLuaFileList();

private:
    static std::vector<std::string> gLuaFilePathList;
    static bool gLuaFilePathListBuilt;
};

}  // namespace Qolibs
