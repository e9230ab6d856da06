#pragma once
// An object template: a JSON tree of scene objects, each with a name, an active flag, a local
// placement, components (by registered type name, with their fields) and children:
//   {"name": "Hero", "active": true, "position": [0, 1, 0], "euler": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "ComponentStrDict", "fields": {...}}], "children": [...]}
// An interface object adds "rect": {"anchorMin", "anchorMax", "pivot", "sizeDelta",
// "anchoredPosition"} (pairs), which makes its transform a RectTransform. Only "name" is required. Instantiating builds the tree with its fields set before the new
// objects wake up.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

class ObjectTemplate final : public Asset {
public:
    static constexpr AssetKind Kind = AssetKind::Template;
    // Throws nlohmann::json::exception when the bytes are no JSON object.
    ObjectTemplate(std::string name, const std::string& json);

    const nlohmann::json& tree() const { return mTree; }

    // A new object tree: a root when parent is null, else the parent's last child. With a
    // position it is placed there in world space (the parents' placement offsets it), otherwise
    // it keeps the template's local placement. Unknown component types are logged and skipped.
    // nullptr when the template is dead.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    GameObject* Instantiate(Transform* parent, const Vector3& worldPosition, const Vector3* worldEuler = nullptr) const;

    // Builds a tree (a root when parent is null, else the parent's last child) with every object
    // active as the tree says except the root, which stays inactive for the caller to activate.
    // Link, when given, runs once the tree's references are resolved and before the components'
    // after-load hooks (a copy points its references at the copies there).
    static GameObject* BuildTree(const nlohmann::json& tree, Transform* parent,
                                 const std::function<void(GameObject& built)>& link = {});

    // A copy of a live tree, inactive at its root, with every component the factory knows, its
    // fields and its references (into the copy, or where the original's point outside the tree).
    static GameObject* Copy(GameObject& original);

    // The template tree of a scene object: name, activity, local placement, the components whose
    // types are registered, and the children but those marked not to be saved. References are paths from root; one to an object
    // outside the tree is written as null.
    static nlohmann::json Capture(GameObject& root);

private:
    nlohmann::json mTree;
};

}  // namespace engine
