#pragma once
// Scene-object helpers for the scripts and the framework: the search by name, and the
// hide-and-restore pair, which moves an object out of sight (or shrinks it to nothing) and later
// puts it back, keyed by the object's GoRefHandle id.
#include <string_view>
#include <unordered_map>

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}

namespace Qolibs {

class GoUtil {
public:
    // The first transform, trans itself first and then its descendants depth first, whose object
    // is active in the hierarchy and named exactly `name`; inactive objects are not searched.
    static engine::Transform* FindNameInChilds(engine::Transform* trans, std::string_view name);

    static void ClearActiveGo(int goId);
    static void SetActiveLocal(engine::GameObject* go, bool beVisible);
    static void SetActiveScale(engine::GameObject* go, bool beVisible);
    // Forgets a destroyed handle's saved state; installed once at start-up.
    static void InstallForResources();
};

}  // namespace Qolibs
