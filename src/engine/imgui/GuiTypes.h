#pragma once
// The plain values the immediate-mode GUI is called with.
#include <string>
#include <utility>

namespace engine {

// A screen area in pixels: x to the right, y downwards from the top-left corner.
struct GuiRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    bool operator==(const GuiRect&) const = default;
};

// What a control shows: its text and the tooltip that goes with it.
struct GuiContent {
    GuiContent(std::string text = {}, std::string tooltip = {}) : text(std::move(text)), tooltip(std::move(tooltip)) {}
    GuiContent(const char* text) : text(text) {}

    std::string text;
    std::string tooltip;
};

// The part of a control style the headless GUI keeps: its font size (0: the skin's default).
struct GuiStyle {
    int fontSize = 0;
    bool operator==(const GuiStyle&) const = default;
};

}  // namespace engine
