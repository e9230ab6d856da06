#pragma once
// Maps a panel's tree by object name: the parent itself and every descendant, inactive ones
// included, in depth-first order, a later object taking the name from an earlier one. The
// pointers are valid until the tree changes. Main thread only.
#include <map>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace SkillEditor {

class ChildComponentUtil {
public:
    static std::map<std::string, engine::Transform*> GetChildren(engine::Transform* parent);

    // The component of type T on each such object that has one.
    template <class T>
    static std::map<std::string, T*> GetChildren(engine::Transform* parent) {
        std::map<std::string, T*> found;
        Walk(parent, [&found](engine::Transform& node) {
            if (T* component = node.gameObject()->GetComponent<T>()) found[node.gameObject()->name()] = component;
        });
        return found;
    }

private:
    template <class Visit>
    static void Walk(engine::Transform* node, const Visit& visit) {
        if (node == nullptr) return;
        visit(*node);
        for (int i = 0; i < node->childCount(); ++i) Walk(node->GetChild(i), visit);
    }
};

}  // namespace SkillEditor
