/*
 * Reads whole files, deciphers them where that applies, and lists or looks up files in folders.
 * Load builds on GetFileByte and DecryptBytes and falls back to the stored bytes when deciphering
 * gives nothing usable; GetFileByteAysn does its read in a coroutine and hands the bytes to a
 * callback. CheckLuaPath searches a file list that it gathers on first use and that lives in
 * static members until ResetLuaFileList clears it.
 */
#include "core/io/FileProxy.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "core/launch/ApplicationUtil.h"
#include "core/config/AssetSetting.h"
#include "core/runtime/CoroutineMgr.h"
#include "core/log/Debuger.h"
#include "core/crypto/EncryptUtil.h"
#include "core/script/LuaUtil.h"
#include "core/io/PathUtil.h"
#include "engine/io/FileLoader.h"
#include "engine/scene/Routine.h"

namespace Qolibs {

std::vector<std::string> FileProxy::gLuaFilePathList;
// Kept apart from the list, because an empty list may also be the result of a finished walk.
bool FileProxy::gLuaFilePathListBuilt = false;

namespace {
void NormaliseSlashes(std::string& path) { std::replace(path.begin(), path.end(), '\\', '/'); }

// The filesystem calls need a plain local path; a prefix further inside the path is left alone.
std::string StripFilePrefix(const std::string& path) {
    const std::string prefix(PathUtil::PathPrefix);
    return path.starts_with(prefix) ? path.substr(prefix.size()) : path;
}

// The parameters are taken by value so that the coroutine frame owns them: the caller has long
// returned when the load completes, and references would dangle.
engine::Routine ReadRoutine(std::string filePath, std::function<void(const std::string&)> call) {
    auto operation = engine::FileLoader::Load(filePath);
    co_await operation;
    if (call) call(operation->bytes());
}
}  // namespace

std::string FileProxy::GetFileByte(std::string filePath) {
    NormaliseSlashes(filePath);
    try {
        return engine::FileLoader::ReadAll(filePath);
    } catch (const std::exception& error) {
        Debuger::Error(std::string("GetFileByte Error : ") + error.what());
        // The log line is the sole sign of failure here; to the caller an unreadable file and an
        // empty one look the same.
        return {};
    }
}

// Empty input is answered before the cipher is involved, so an empty result means empty text and
// nullopt means failure.
std::optional<std::string> FileProxy::DecryptBytes(const std::string& bytes) {
    if (bytes.empty()) return bytes;
    try {
        return EncryptUtil::DecryptBytes(bytes, AssetSetting::CommonKey());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string FileProxy::Load(const std::string& cusPath) { return Load(cusPath, nullptr); }

std::string FileProxy::Load(const std::string& cusPath, const Acceptable& acceptable) {
    std::string raw = GetFileByte(cusPath);
    // DES ciphertext is never empty and always a whole number of 8-byte blocks.
    if (ApplicationUtil::IsEditorRun() || raw.empty() || raw.size() % 8 != 0) return raw;
    std::optional<std::string> deciphered = DecryptBytes(raw);
    if (!deciphered || deciphered->empty()) return raw;
    // The stored bytes win only if they pass the test that the deciphered ones failed. If both are
    // rejected, the deciphered bytes are returned. A 20-byte file never gets this far, since 20 %
    // 8 is 4; a 24-byte one does if it deciphers to something.
    if (acceptable && !acceptable(*deciphered) && acceptable(raw)) return raw;
    return std::move(*deciphered);
}

void FileProxy::GetFileByteAysn(std::string filePath, std::function<void(const std::string&)> call) {
    NormaliseSlashes(filePath);
    CoroutineMgr::Instance().StartCoroutine(ReadRoutine(std::move(filePath), std::move(call)));
}

std::optional<std::vector<std::string>> FileProxy::GetFileList(const std::string& dirPath,
                                                               const std::string& suffix) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir(StripFilePrefix(dirPath));
    if (!fs::is_directory(dir, ec)) return std::nullopt;
    std::vector<std::string> entries;
    // The dot is part of the match: for the suffix "lua", "a.lua" is taken and "alua" is not.
    const std::string ending = "." + suffix;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() >= ending.size() && name.ends_with(ending)) entries.push_back(entry.path().string());
    }
    // Directory order is unspecified, so sorting gives callers the same list for the same content.
    std::sort(entries.begin(), entries.end());
    return entries;
}

std::optional<std::vector<std::string>> FileProxy::GetStreamFileList(const std::string& dirPath,
                                                                     const std::string& suffix) {
    return GetFileList(PathUtil::GetStreamingAssetsPath(std::string(AssetSetting::ABRes) + "/" + dirPath), suffix);
}

void FileProxy::ResetLuaFileList() {
    gLuaFilePathList.clear();
    gLuaFilePathListBuilt = false;
}

// Cuts the path down to start at the script root name, removes the root path from it, and looks
// for the rest as a substring of the gathered names. The comparison is byte for byte, so a
// difference in letter case counts as no match even on a file system that would open the file.
bool FileProxy::CheckLuaPath(const std::string& searchPath) {
    const std::string root(LuaUtil::LuaScriptRootName);
    const std::string rootPath(LuaUtil::LuaScriptRootPath);
    const auto first = searchPath.find(root);
    std::string relative = first == std::string::npos ? searchPath : searchPath.substr(first);
    // Searches from the start after each removal, so an occurrence formed by joining the two sides
    // is removed as well.
    for (auto at = relative.find(rootPath); at != std::string::npos; at = relative.find(rootPath)) {
        relative.erase(at, rootPath.size());
    }
    if (!gLuaFilePathListBuilt) {
        // Set before the walk, so a missing folder is also remembered and not walked again until
        // the list is reset. Files added later are not seen before then either.
        gLuaFilePathListBuilt = true;
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path dir(StripFilePrefix(LuaUtil::GetPersistentLuaPath("")));
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            std::string name = it->path().string();
            // The searched path is matched as text, so the gathered names use forward slashes
            // throughout.
            NormaliseSlashes(name);
            gLuaFilePathList.push_back(std::move(name));
        }
    }
    return std::any_of(gLuaFilePathList.begin(), gLuaFilePathList.end(),
                       [&](const std::string& name) { return name.find(relative) != std::string::npos; });
}

}  // namespace Qolibs
