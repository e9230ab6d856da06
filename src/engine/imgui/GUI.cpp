/*
 * Records GUI calls into one static state and answers them from queued input instead of a pointer.
 * BeginPass makes the queued input active and empties the drawing list; controls then append
 * elements and consume matching input by text, windows by id. EndPass publishes the list as the
 * last pass. Input queued while a pass runs therefore waits for the next one.
 */
#include "engine/imgui/GUI.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace engine {
namespace {

struct Input {
    std::vector<std::string> presses;
    std::vector<std::string> flips;
    std::map<int, Vector2> drags;
};

struct State {
    Input queued;  // for the next pass
    Input active;  // for the running pass
    std::vector<GuiElement> drawing;
    std::vector<GuiElement> lastPass;
    Color contentColor;
    // Optional because any int, 0 included, can be a window id.
    std::optional<int> window;  // the window whose content is being drawn
    bool windowDragged = false;
};
State& state() {
    static State s;
    return s;
}

// The returned reference holds only until the next Record, which may reallocate the list. The
// colour is copied now, so a later SetContentColor leaves this element as it is.
GuiElement& Record(GuiElementKind kind, const GuiContent& content = {}) {
    GuiElement element;
    element.kind = kind;
    element.text = content.text;
    element.tooltip = content.tooltip;
    element.color = state().contentColor;
    return state().drawing.emplace_back(std::move(element));
}

// Takes the first queued input with that text, so that one press answers one control.
bool Take(std::vector<std::string>& queue, const std::string& text) {
    const auto found = std::find(queue.begin(), queue.end(), text);
    if (found == queue.end()) return false;
    queue.erase(found);
    return true;
}

}  // namespace

GuiRect GUI::Window(int id, const GuiRect& area, const WindowFunction& draw, const std::string& title) {
    auto& s = state();
    // Content drawn below appends to the same list, so the window is found again by index, not by
    // reference.
    const std::size_t index = s.drawing.size();
    Record(GuiElementKind::Window, GuiContent(title)).windowId = id;
    // The enclosing window's id and drag flag are set aside and put back after the content, so a
    // handle in a nested window does not make the outer one draggable.
    const auto outerWindow = std::exchange(s.window, id);
    const bool outerDragged = std::exchange(s.windowDragged, false);
    if (draw) draw(id);
    GuiRect result = area;
    if (s.windowDragged) {
        // The drag is known to apply only after the content has run and offered a handle. An area
        // at (10, 20) dragged by (5, -3) returns at (15, 17) with its size unchanged; erasing the
        // drag keeps a second window with this id from moving too.
        const auto drag = s.active.drags.find(id);
        if (drag != s.active.drags.end()) {
            result.x += drag->second.x;
            result.y += drag->second.y;
            s.active.drags.erase(drag);
        }
    }
    s.window = outerWindow;
    s.windowDragged = outerDragged;
    s.drawing[index].rect = result;
    return result;
}

void GUI::DragWindow(const GuiRect& handle) {
    Record(GuiElementKind::DragWindow).rect = handle;
    // Outside a window the handle is recorded but has no effect.
    if (state().window) state().windowDragged = true;
}

void GUI::Space(float pixels) { Record(GuiElementKind::Space).size = pixels; }

Vector2 GUI::BeginScrollView(const Vector2& scrollPosition) {
    Record(GuiElementKind::BeginScrollView);
    return scrollPosition;
}

void GUI::EndScrollView() { Record(GuiElementKind::EndScrollView); }
void GUI::BeginHorizontal() { Record(GuiElementKind::BeginHorizontal); }
void GUI::EndHorizontal() { Record(GuiElementKind::EndHorizontal); }

void GUI::Label(const GuiContent& content) { Record(GuiElementKind::Label, content); }

bool GUI::Button(const GuiContent& content, float height) {
    Record(GuiElementKind::Button, content).size = height;
    return Take(state().active.presses, content.text);
}

bool GUI::Button(const GuiContent& content, const GuiStyle& style) {
    Record(GuiElementKind::Button, content).fontSize = style.fontSize;
    return Take(state().active.presses, content.text);
}

bool GUI::Button(const GuiRect& area, const GuiContent& content) {
    Record(GuiElementKind::Button, content).rect = area;
    return Take(state().active.presses, content.text);
}

bool GUI::Toggle(bool value, const GuiContent& content) {
    GuiElement& element = Record(GuiElementKind::Toggle, content);
    // One call takes at most one flip, so two flips queued for a single toggle still invert it
    // once.
    if (Take(state().active.flips, content.text)) value = !value;
    element.value = value;
    return value;
}

const Color& GUI::contentColor() { return state().contentColor; }
void GUI::SetContentColor(const Color& color) { state().contentColor = color; }

GuiStyle GUI::TextAreaStyle() { return GuiStyle{}; }

void GUI::BeginPass() {
    auto& s = state();
    s.active = std::exchange(s.queued, Input{});
    s.drawing.clear();
    s.contentColor = Color{};
}

void GUI::EndPass() {
    auto& s = state();
    // Input no control took is dropped: a press belongs to the pass it was queued for.
    s.active = Input{};
    s.lastPass = std::move(s.drawing);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    s.drawing.clear();
}

void GUI::PressButton(std::string text) { state().queued.presses.push_back(std::move(text)); }
void GUI::FlipToggle(std::string text) { state().queued.flips.push_back(std::move(text)); }
// A second drag for the same id replaces the first: 5 then 3 moves the window by 3, not 8. Presses
// and flips accumulate instead.
void GUI::DragWindowBy(int id, const Vector2& delta) { state().queued.drags[id] = delta; }

const std::vector<GuiElement>& GUI::LastPass() { return state().lastPass; }

void GUI::Reset() { state() = State{}; }

}  // namespace engine
