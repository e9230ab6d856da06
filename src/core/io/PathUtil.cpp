#include "core/io/PathUtil.h"

#include <mutex>

#include "core/launch/ApplicationUtil.h"
#include "core/io/FileProxy.h"
#include "engine/runtime/Application.h"

namespace Qolibs {
namespace {

using engine::Application;
using engine::RuntimePlatform;

constexpr std::string_view kHashTag = "(HASH-";
constexpr std::string_view kGameRes = "GameRes";
constexpr std::string_view kZipGameRes = "ZipGameRes";

struct Roots {
    std::mutex mutex;
    std::string mDataPath;
    std::string mStreamingPath;
    std::string mStreamingPathByFileLoad;
    std::string mPersistentRPath;
    std::string mPersistentWPath;
};

Roots& roots() {
    static Roots instance;
    return instance;
}

// An empty result is not kept, so a platform that answers late is asked again.
std::string Cached(std::string Roots::*slot, std::string (*compute)()) {
    Roots& all = roots();
    std::lock_guard lock(all.mutex);
    std::string& value = all.*slot;
    if (value.empty()) value = compute();
    return value;
}

bool IsMobile() {
    return Application::platform() == RuntimePlatform::Android || Application::platform() == RuntimePlatform::IOS;
}

// The editor row of the roots applies to the editor even when it asks for release behaviour.
bool UsesProjectFolder() { return ApplicationUtil::IsEditorRun() || Application::isEditor(); }

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string ProjectFolder() { return ReplaceAll(Application::dataPath(), "/Assets", ""); }

std::string ComputeDataPath() { return Application::dataPath(); }

std::string ComputeStreamingPath() {
    const std::string& path = Application::streamingAssetsPath();
    if (path.empty()) return path;
    return Application::platform() == RuntimePlatform::IOS ? std::string(PathUtil::PathPrefix) + path : path;
}

std::string ComputeStreamingPathByFileLoad() { return Application::streamingAssetsPath(); }

std::string ComputePersistentRPath() {
    if (UsesProjectFolder()) return ProjectFolder();
    if (IsMobile()) {
        const std::string& path = Application::persistentDataPath();
        return path.empty() ? path : std::string(PathUtil::PathPrefix) + path;
    }
    return Application::dataPath();
}

std::string ComputePersistentWPath() {
    if (UsesProjectFolder()) return ProjectFolder();
    return IsMobile() ? Application::persistentDataPath() : Application::dataPath();
}

std::string WithoutLeadingSlashes(const std::string& path) {
    const std::size_t start = path.find_first_not_of('/');
    return start == std::string::npos ? std::string() : path.substr(start);
}

std::string ResourcePath(const std::string& root, std::string_view folder, const std::string& cusPath) {
    const std::string relative = WithoutLeadingSlashes(cusPath);
    std::string path = root;
    if (!ApplicationUtil::IsEditorRun()) (path += '/') += folder;
    if (!relative.empty()) (path += '/') += relative;
    return path;
}

// From the last "." of the file name; "" when the name has none or ends with it.
std::string Extension(const std::string& path) {
    for (std::size_t i = path.size(); i-- > 0;) {
        const char c = path[i];
        if (c == '.') return i + 1 < path.size() ? path.substr(i) : std::string();
        if (c == '/' || c == '\\') break;
    }
    return {};
}

}  // namespace

std::string PathUtil::DataPath() { return Cached(&Roots::mDataPath, ComputeDataPath); }
std::string PathUtil::StreamingPath() { return Cached(&Roots::mStreamingPath, ComputeStreamingPath); }
std::string PathUtil::StreamingPathByFileLoad() {
    return Cached(&Roots::mStreamingPathByFileLoad, ComputeStreamingPathByFileLoad);
}
std::string PathUtil::PersistentRPath() { return Cached(&Roots::mPersistentRPath, ComputePersistentRPath); }
std::string PathUtil::PersistentWPath() { return Cached(&Roots::mPersistentWPath, ComputePersistentWPath); }

std::string PathUtil::GetStreamingAssetsPath(std::string cusPath, bool isByFileLoad) {
    std::string root = isByFileLoad ? StreamingPathByFileLoad() : StreamingPath();
    if (cusPath.empty()) return root;
    return root + "/" + cusPath;
}

std::string PathUtil::GetPersistentAssetsRPath(const std::string& cusPath) {
    return ResourcePath(PersistentRPath(), kGameRes, cusPath);
}
std::string PathUtil::GetPersistentAssetsWPath(const std::string& cusPath) {
    return ResourcePath(PersistentWPath(), kGameRes, cusPath);
}
std::string PathUtil::GetZipPersistentAssetsRPath(const std::string& cusPath) {
    return ResourcePath(PersistentRPath(), kZipGameRes, cusPath);
}
std::string PathUtil::GetZipPersistentAssetsWPath(const std::string& cusPath) {
    return ResourcePath(PersistentWPath(), kZipGameRes, cusPath);
}

std::string PathUtil::GetWebRequestPath(const std::string& path) {
    if (ApplicationUtil::IsEditorRun() || !IsMobile() || path.starts_with(PathPrefix)) return path;
    return std::string(PathPrefix) + path;
}

std::string PathUtil::GetExistFullPath(const std::string& cusPath) {
    const std::string relative = WithoutLeadingSlashes(cusPath);
    if (ApplicationUtil::IsEditorRun()) return DataPath() + "/arts/" + relative;
    const std::string persistent = GetPersistentAssetsRPath(relative);
    if (!FileProxy::GetFileByte(persistent).empty()) return persistent;
    const std::string packaged = GetStreamingAssetsPath(relative);
    if (!FileProxy::GetFileByte(packaged).empty()) return packaged;
    return "";
}

bool PathUtil::GetPathHasHash(const std::string& path) { return path.find(kHashTag) != std::string::npos; }

std::string PathUtil::GetPathAppendHash(const std::string& path, const std::string& hash) {
    const std::string name = GetPathHasHash(path) ? GetPathRemoveHash(path) : path;
    const std::string extension = Extension(name);
    const std::string tag = std::string(kHashTag) + hash + ")";
    if (extension.empty()) return name + tag;
    return ReplaceAll(name, extension, tag + extension);
}

std::string PathUtil::GetPathRemoveHash(const std::string& fullPathName) {
    const std::size_t at = fullPathName.find(kHashTag);
    if (at == std::string::npos) return fullPathName;
    return fullPathName.substr(0, at) + Extension(fullPathName);
}

void PathUtil::ResetRoots() {
    Roots& all = roots();
    std::lock_guard lock(all.mutex);
    all.mDataPath.clear();
    all.mStreamingPath.clear();
    all.mStreamingPathByFileLoad.clear();
    all.mPersistentRPath.clear();
    all.mPersistentWPath.clear();
}

}  // namespace Qolibs
