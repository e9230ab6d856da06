#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRegistry.h"

namespace engine {

void Scene::DestroyAll() {
    auto& registry = SceneRegistry::Instance();
    while (!registry.roots().empty()) {
        // One teardown may take other roots with it, so each is looked at afresh.
        const auto& current = registry.roots();
        const std::vector<Weak<GameObject>> roots(current.begin(), current.end());
        for (const auto& root : roots) Object::DestroyImmediate(root.get());
    }
    registry.DestroyDeferred();
}

std::vector<GameObject*> Scene::RootObjects() { return SceneRegistry::Instance().roots(); }

}  // namespace engine
