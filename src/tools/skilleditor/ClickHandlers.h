#pragma once
// A panel's handlers that content names for a button's click (see engine::Button), by name.
#include <initializer_list>
#include <string_view>
#include <utility>

namespace SkillEditor {

template <class Panel>
using ClickHandler = std::pair<std::string_view, void (Panel::*)()>;

// Runs the handler of that name; false when the panel has none.
template <class Panel>
bool RunClickHandler(Panel& panel, std::string_view method, std::initializer_list<ClickHandler<Panel>> handlers) {
    for (const auto& [name, handler] : handlers) {
        if (name == method) {
            (panel.*handler)();
            return true;
        }
    }
    return false;
}

}  // namespace SkillEditor
