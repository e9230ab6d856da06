#pragma once
#include <functional>
#include <set>
#include <string>

namespace Qolibs {

// Editor hot-reload bookkeeping. Nothing watches the files yet: the change handler is there for
// a watcher to call.
class LuaFileWatcher {
public:
    using ReloadCallback = std::function<void(const std::string& modulePath)>;

    static void CreateLuaFileWatcher();
    static void StopLuaWatcher();
    static void SetLuaReloadCallback(ReloadCallback callback);
    // Editor runs only: hands every changed module to the callback, then forgets them.
    static void Reload();

    static std::set<std::string>& ChangedFiles();

    // Records the changed file "…/LuaScripts/a/b.lua" as the module path "a/b".
    static void LuaFileOnChanged(const std::string& fullPath);

private:
    static ReloadCallback& Callback();
};

}  // namespace Qolibs
