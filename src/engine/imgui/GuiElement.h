#pragma once
// One thing drawn in a GUI pass, as tests read it back.
#include <optional>
#include <string>

#include "engine/imgui/GuiTypes.h"
#include "engine/math/Color.h"

namespace engine {

enum class GuiElementKind {
    Window,
    DragWindow,
    Space,
    BeginScrollView,
    EndScrollView,
    BeginHorizontal,
    EndHorizontal,
    Label,
    Button,
    Toggle,
};

struct GuiElement {
    GuiElementKind kind = GuiElementKind::Label;
    int windowId = 0;               // Window: its id
    std::string text;               // Window: its title; controls: their text
    std::string tooltip;
    std::optional<GuiRect> rect;    // where given: placed controls, windows (after a drag), drag handles
    Color color;                    // the content colour the element was drawn in
    float size = 0;                 // Space: pixels; laid-out Button: fixed height (0: automatic)
    int fontSize = 0;               // Button drawn with a style
    bool value = false;             // Toggle: the value after the pass
};

}  // namespace engine
