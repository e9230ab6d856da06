#pragma once
// Script-facing helpers for scene objects; here the hide-and-restore pair, which moves an object
// out of sight (or shrinks it to nothing) and later puts it back, keyed by the object's
// GoRefHandle id.
#include <unordered_map>

#include "engine/scene/Vector3.h"

namespace engine {
class GameObject;
}

namespace Qolibs {

class GoUtil {
public:
    static void ClearActiveGo(int goId);
    static void SetActiveLocal(engine::GameObject* go, bool beVisible);
    static void SetActiveScale(engine::GameObject* go, bool beVisible);
    // Forgets a destroyed handle's saved state; installed once at start-up.
    static void InstallForResources();
};

}  // namespace Qolibs
