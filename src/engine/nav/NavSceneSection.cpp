/*
 * Ties the scene's parsed section to a mesh build with default settings; the result is dropped,
 * since Build logs its failures.
 */
#include "engine/nav/NavSceneSection.h"

#include <nlohmann/json.hpp>

#include "engine/assets/SceneManager.h"
#include "engine/nav/NavMesh.h"

namespace engine {

void RegisterNavSceneSection() {
    SceneManager::RegisterSection("navMesh", [](const nlohmann::json& section) { NavMesh::BuildFromJsonTree(section); });
}

}  // namespace engine
