/*
 * Turns a path of child names into an object and back, by walking down the scene tree or up its
 * parent links.
 */
#include "engine/assets/TemplatePaths.h"

#include <vector>

#include "engine/scene/GameObject.h"

namespace engine::TemplatePaths {

GameObject* Find(GameObject& root, std::string_view path) {
    GameObject* at = &root;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // With "a/b" the first pass takes "a" and leaves "b"; the last name has no slash, so the
        // rest becomes empty and the loop ends.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        GameObject* next = nullptr;
        const Transform& transform = at->transform();
        for (int i = 0; i < transform.childCount() && next == nullptr; ++i) {
            GameObject* child = transform.GetChild(i)->gameObject();
            if (child->name() == name) next = child;
        }
        if (next == nullptr) return nullptr;
        at = next;
    }
    return at;
}

std::optional<std::string> Of(const GameObject& root, const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const GameObject* at = &object; at != &root;) {
        chain.push_back(at);
        const Transform* parent = at->transform().parent();
        // Running out of parents before meeting root means the object lies outside root's tree.
        if (parent == nullptr) return std::nullopt;
        at = parent->gameObject();
    }
    std::string path;
    // The chain was gathered from the object upwards, so it is read backwards; root itself gives
    // an empty chain and path.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name();
    }
    return path;
}

}  // namespace engine::TemplatePaths
