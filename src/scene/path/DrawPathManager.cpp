/*
 * Keeps one static map from object name to path manager, filled by AddPath and read by GetPath.
 * The map holds weak handles, so a key can outlive its manager until the next AddPath prunes it.
 */
#include "scene/path/DrawPathManager.h"

#include <cassert>
#include <stdexcept>

#include "engine/runtime/MainThread.h"
#include "engine/scene/GameObject.h"
#include "scene/path/PathManager.h"

namespace PathLibTools {
namespace {
constexpr std::string_view kCloneSuffix = "(Clone)";

// Removes every occurrence: "Road(Clone)(Clone)" becomes "Road".
std::string WithoutClone(std::string name) {
    for (std::size_t at = name.find(kCloneSuffix); at != std::string::npos; at = name.find(kCloneSuffix))
        name.erase(at, kCloneSuffix.size());
    return name;
}
}  // namespace

std::map<std::string, engine::Weak<PathManager>>& DrawPathManager::Paths() {
    assert(engine::MainThread::IsMainThread());
    static std::map<std::string, engine::Weak<PathManager>> paths;
    return paths;
}

void DrawPathManager::AddPath(engine::GameObject& path) {
    const std::string name = WithoutClone(path.name());
    PathManager* manager = path.GetComponent<PathManager>();
    if (manager == nullptr) throw std::runtime_error("无法获取到对象身上的路径管理器:" + name);
    auto& paths = Paths();
    // Pruning before the name search lets a new path take over the name of a destroyed one.
    std::erase_if(paths, [](const auto& entry) { return !entry.second; });
    std::string key = name;
    // With "Road" and "Road#1" taken, the loop ends at "Road#2".
    for (int k = 1; paths.contains(key); ++k) key = name + "#" + std::to_string(k);
    path.SetName(key);
    paths[key] = manager;
}

PathManager* DrawPathManager::GetPath(const std::string& key) {
    const auto found = Paths().find(key);
    return found != Paths().end() ? found->second.get() : nullptr;
}

}  // namespace PathLibTools
