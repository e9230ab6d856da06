#pragma once
// The immediate-mode GUI of a headless player. Components draw in their OnGUI pass, which the
// Player runs once per frame after LateUpdate; nothing reaches a screen, so every call is recorded
// as a GuiElement of the pass. Input cannot come from a pointer either: tests queue a button
// press, a toggle flip or a window drag, and the next pass answers as if the user had done it.
// Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/imgui/GuiElement.h"
#include "engine/imgui/GuiTypes.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class GUI {
public:
    using WindowFunction = std::function<void(int id)>;

    // Draws the window's content through draw and returns its area, moved by a drag when the
    // content offered a drag handle.
    static GuiRect Window(int id, const GuiRect& area, const WindowFunction& draw, const std::string& title);
    // Inside a window's content: the area by which the window can be dragged.
    static void DragWindow(const GuiRect& handle);

    static void Space(float pixels);
    static Vector2 BeginScrollView(const Vector2& scrollPosition);
    static void EndScrollView();
    static void BeginHorizontal();
    static void EndHorizontal();

    static void Label(const GuiContent& content);
    // True in the pass in which the button is pressed. The first form is laid out (height 0:
    // automatic), the second is laid out in a style, the third is placed at an area.
    static bool Button(const GuiContent& content, float height = 0);
    static bool Button(const GuiContent& content, const GuiStyle& style);
    static bool Button(const GuiRect& area, const GuiContent& content);
    // The value after the pass: flipped when the user flipped it.
    static bool Toggle(bool value, const GuiContent& content);

    // The colour controls are drawn in; white at the start of every pass.
    static const Color& contentColor();
    static void SetContentColor(const Color& color);
    // The skin's style of text areas.
    static GuiStyle TextAreaStyle();

    // The Player brackets every frame's OnGUI calls with these.
    static void BeginPass();
    static void EndPass();

    // Input for the next pass: the first button (or toggle) with that text is pressed (flipped);
    // the window with that id is dragged by delta if its content offers a drag handle.
    static void PressButton(std::string text);
    static void FlipToggle(std::string text);
    static void DragWindowBy(int id, const Vector2& delta);

    // What the last finished pass drew, in drawing order.
    static const std::vector<GuiElement>& LastPass();
    // Forgets the record, queued input and colour.
    static void Reset();
};

}  // namespace engine
