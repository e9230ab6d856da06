#pragma once
// Where a template's references point: a path of child names from the template's root, "a/b/c",
// the empty path standing for the root itself. A name matches the first child of that name, as a
// script's Find does. Main thread (it reads the scene tree).
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class GameObject;

namespace TemplatePaths {

// The object at path below root; nullptr when a name on the way has no child.
GameObject* Find(GameObject& root, std::string_view path);
// The path from root to object; nullopt when object is not root or below it.
std::optional<std::string> Of(const GameObject& root, const GameObject& object);

}  // namespace TemplatePaths
}  // namespace engine
