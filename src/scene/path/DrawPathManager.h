#pragma once
// The registry of paths by object name, shared by the whole run. Every path manager adds its own
// object when it is created; a name already taken gets the first free suffix "#1", "#2", ..., and
// the object is renamed to the registered name. Entries whose manager was destroyed are pruned on
// every add. Main thread only.
#include <map>
#include <string>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
class GameObject;
}

namespace PathLibTools {

class PathManager;

class DrawPathManager final : public engine::MonoBehaviour {
public:
    // Throws std::runtime_error "无法获取到对象身上的路径管理器:" + name when path carries no manager.
    static void AddPath(engine::GameObject& path);
    // The manager registered under key, or nullptr.
    static PathManager* GetPath(const std::string& key);
    static std::map<std::string, engine::Weak<PathManager>>& Paths();
};

}  // namespace PathLibTools
