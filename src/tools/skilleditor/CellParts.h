#pragma once
// What the list cells take from their own template at creation. For the cells' sources only.
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace SkillEditor {

// The list cells' marks for a single and a double selection.
inline constexpr engine::Color kSingleColor{0, 0.8235294f, 1, 1};
inline constexpr engine::Color kDoubleColor{1, 0.9019608f, 0, 1};

// The text of the named child, or nullptr.
inline engine::Text* ChildText(engine::Transform& cell, std::string_view name) {
    engine::Transform* child = cell.Find(name);
    return child != nullptr ? child->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// Calls `click` on the cell for each click of its own button, while the cell lives.
template <class Cell>
void OnOwnClick(Cell* cell, void (Cell::*click)()) {
    engine::Button* button = cell->gameObject()->template GetComponent<engine::Button>();
    if (button == nullptr) return;
    button->onClick().AddListener([self = engine::Weak<Cell>(cell), click] {
        if (Cell* alive = self.get()) (alive->*click)();
    });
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
