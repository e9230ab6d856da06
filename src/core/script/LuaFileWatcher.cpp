/*
 * Collects changed scripts as module paths in a set, so repeated changes to one file lead to a
 * single reload. Outside the editor Reload returns early and keeps the set; without a callback it
 * logs the paths and still clears them.
 */
#include "core/script/LuaFileWatcher.h"

#include <algorithm>

#include "core/launch/ApplicationUtil.h"
#include "core/log/Debuger.h"

namespace Qolibs {

std::set<std::string>& LuaFileWatcher::ChangedFiles() {
    static std::set<std::string> files;
    return files;
}

LuaFileWatcher::ReloadCallback& LuaFileWatcher::Callback() {
    static ReloadCallback callback;
    return callback;
}

void LuaFileWatcher::CreateLuaFileWatcher() {}

void LuaFileWatcher::StopLuaWatcher() { Callback() = nullptr; }

void LuaFileWatcher::SetLuaReloadCallback(ReloadCallback callback) { Callback() = std::move(callback); }

void LuaFileWatcher::Reload() {
    if (!ApplicationUtil::IsEditorRun() || ChangedFiles().empty()) return;
    for (const std::string& path : ChangedFiles()) {
        Debuger::Log("重新加载文件 : " + path);
        if (Callback()) Callback()(path);
    }
    ChangedFiles().clear();
}

void LuaFileWatcher::LuaFileOnChanged(const std::string& fullPath) {
    std::string path = fullPath;
    // Removes each ".lua" in the path, not just the one at its end.
    for (auto at = path.find(".lua"); at != std::string::npos; at = path.find(".lua")) path.erase(at, 4);
    const std::string root = "LuaScripts";
    const auto at = path.find(root);
    // In "x/LuaScripts/a/b" the root is found at 2, so the cut is at 2 + 10 + 1 = 13 and leaves
    // "a/b". The min keeps substr in range when the path ends with the root name.
    path = at == std::string::npos ? path : path.substr(std::min(path.size(), at + root.size() + 1));
    std::replace(path.begin(), path.end(), '\\', '/');
    ChangedFiles().insert(path);
}

}  // namespace Qolibs
