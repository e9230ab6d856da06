#pragma once
// Helpers of the list cells and the panels that hold them. For the skill editor's sources only.
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Text.h"

namespace SkillEditor {

// The text of the named child, or nullptr.
inline engine::Text* ChildText(engine::Transform& cell, std::string_view name) {
    engine::Transform* child = cell.Find(name);
    return child != nullptr ? child->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// Destroys every cell's scene object and empties the list.
template <class Cell>
void DestroyCells(std::vector<engine::Weak<Cell>>& cells) {
    for (const auto& cell : cells) {
        if (cell) engine::Object::Destroy(cell->gameObject());
    }
    cells.clear();
}

}  // namespace SkillEditor
