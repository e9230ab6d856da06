/*
 * Records each visited node by assignment, not insertion, which is what lets a later duplicate
 * win; a null parent gives an empty map.
 */
#include "tools/skilleditor/ChildComponentUtil.h"

namespace SkillEditor {

std::map<std::string, engine::Transform*> ChildComponentUtil::GetChildren(engine::Transform* parent) {
    std::map<std::string, engine::Transform*> found;
    Walk(parent, [&found](engine::Transform& node) { found[node.gameObject()->name()] = &node; });
    return found;
}

}  // namespace SkillEditor
