#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRegistry.h"

namespace engine {

void Transform::SetParent(Transform* parent) {
    // Nothing moves into or out of an object that is being torn down.
    if (parent == mParent || tearingDown() || (parent != nullptr && parent->tearingDown())) return;
    for (auto* ancestor = parent; ancestor != nullptr; ancestor = ancestor->mParent) {
        if (ancestor == this) {
            Debug::LogError("Cannot parent \"" + name() + "\" below its own subtree");
            return;
        }
    }
    const bool wasActive = gameObject()->activeInHierarchy();
    Detach();
    mParent = parent;
    if (parent != nullptr) {
        parent->mChildren.push_back(this);
    } else {
        SceneRegistry::Instance().AddRoot(gameObject());
    }
    if (gameObject()->activeInHierarchy() != wasActive) gameObject()->SyncHierarchy();
}

void Transform::Detach() {
    if (mParent != nullptr) {
        std::erase(mParent->mChildren, this);
        mParent = nullptr;
    } else {
        SceneRegistry::Instance().RemoveRoot(gameObject());
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return mChildren[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    for (;;) {
        const auto slash = path.find('/');
        const auto step = path.substr(0, slash);
        const auto& children = current->mChildren;
        const auto found = std::find_if(children.begin(), children.end(),
                                        [step](const Transform* child) { return child->name() == step; });
        if (found == children.end()) return nullptr;
        if (slash == std::string_view::npos) return *found;
        path.remove_prefix(slash + 1);
        current = *found;
    }
}

}  // namespace engine
