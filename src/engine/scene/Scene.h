#pragma once
// The one scene of a headless player.
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    // Destroys every scene object at once, those kept across loads included: for shutdown and
    // for tests that start from an empty scene.
    // Called outside any dispatch scope, as at quit, it frees their memory too.
    static void DestroyAll();
    // The root objects in the order they became roots.
    static std::vector<GameObject*> RootObjects();
};

}  // namespace engine
