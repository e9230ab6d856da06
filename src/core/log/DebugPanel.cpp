/*
 * Draws the log console in immediate mode: each GUI pass rebuilds the window from the panel's own
 * state and the view's current lists. The parent's DebugView supplies the lines and takes the
 * clear, close and auto-pop input, while the panel keeps the level filter, scroll position and
 * collapse flag. Awake has to find that view, or OnGUI draws nothing.
 */
#include "core/log/DebugPanel.h"

#include <array>
#include <utility>

#include "core/log/DebugView.h"
#include "core/launch/IPlatformServices.h"
#include "core/launch/IToast.h"
#include "engine/imgui/GUI.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Qolibs {
namespace {

constexpr float kToolbarHeight = 50;
constexpr int kTextFontSize = 28;

const engine::GuiContent kClearLabel{"Clear", "Clear"};
const engine::GuiContent kCloseLabel{"X", "Close"};
const engine::GuiContent kCollapseLabel{"去重", "隐藏相同的信息"};
const engine::GuiContent kAutoPopLabel{"自动弹出"};

// Toolbar order from left to right. The label's text also becomes the window title once its button
// is pressed.
const std::array<std::pair<engine::GuiContent, LogLevel>, 6> kLevelButtons{{
    {{"All", "All"}, LogLevel::All},
    {{"Error", "Error"}, LogLevel::Error},
    {{"Warning", "Warning"}, LogLevel::Warning},
    {{"Info", "Info"}, LogLevel::Info},
    {{"Debug", "Debug"}, LogLevel::Debug},
    {{"Trace", "Trace"}, LogLevel::Trace},
}};

}  // namespace

// All and Info fall to the white default; DrawLogList relies on All being white to reset the tint.
engine::Color DebugPanel::ColorOf(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return {1, 0, 0, 1};
        case LogLevel::Warning: return {1, 0.92156863f, 0.015686275f, 1};
        case LogLevel::Debug: return {0, 1, 1, 1};
        case LogLevel::Trace: return {0, 1, 0, 1};
        default: return {1, 1, 1, 1};
    }
}

void DebugPanel::Awake() {
    if (engine::Transform* parent = transform().parent()) mView = parent->gameObject()->GetComponent<DebugView>();
}

void DebugPanel::Start() {
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    // A 1280x720 screen with the margin of 20 gives a 1240x680 window. The close button then
    // starts at x 1160, so its 80 pixels end at the window's right edge.
    mWindowRect = {mMargin, mMargin, width - 2 * mMargin, height - 2 * mMargin};
    mCloseBtnRect.x = mWindowRect.width - 80;
}

void DebugPanel::SetupPanel() {
    // Off mobile the layout from Start stands. On mobile this writes the same two rectangles as
    // Start, so whichever runs last decides the layout.
    if (!engine::Application::isMobilePlatform()) return;
    const auto width = static_cast<float>(engine::Screen::width());
    const auto height = static_cast<float>(engine::Screen::height());
    const float scale = height / 720.0f;
    mWindowRect = {scale, scale, width - 2 * scale, height - 2 * scale};
    mCloseBtnRect.x = mWindowRect.width - 80 * scale;
}

void DebugPanel::OnGUI() {
    if (!mView) return;
    if (!mTextStyle) {
        mTextStyle = engine::GUI::TextAreaStyle();
        mTextStyle->fontSize = kTextFontSize;
    }
    // The returned rectangle is stored because it carries the window's dragged position into the
    // next pass.
    mWindowRect = engine::GUI::Window(kWindowId, mWindowRect, [this](int) { DrawWindow(); }, mWindowTitle);
}

void DebugPanel::DrawWindow() {
    engine::GUI::Space(60);
    DrawLogList();
    DrawToolbar();
    // Comes after the controls so that a button lying under the drag area sees the press first.
    engine::GUI::DragWindow(mTitleBarRect);
}

void DebugPanel::DrawLogList() {
    mScrollPosition = engine::GUI::BeginScrollView(mScrollPosition);
    // A level without lines yields nullptr; the scroll view is still begun and ended, which keeps
    // the layout calls paired.
    if (const auto* lines = mView->GetLogLst(mLogLevel)) {
        const DebugView::Log* previous = nullptr;
        for (const DebugView::Log& line : *lines) {
            // Only neighbours in the list are compared, and only by message: A, A, B, A shows as
            // A, B, A. Time and stack trace play no part.
            const bool repeated = mCollapse && previous != nullptr && previous->Message == line.Message;
            // Updated before the skip, so a long run of equal lines collapses into its first one.
            previous = &line;
            if (repeated) continue;
            std::string text = line.TimeStr + " " + line.Message;
            if (line.Type == LogLevel::Error && !line.StackTrace.empty()) text += "\n" + line.StackTrace;
            engine::GUI::SetContentColor(ColorOf(line.Type));
            if (engine::GUI::Button(engine::GuiContent(text), *mTextStyle)) CopyToClipboard(text);
        }
    }
    // The tint is GUI state that outlasts the loop; without this reset the toolbar would take the
    // last line's colour.
    engine::GUI::SetContentColor(ColorOf(LogLevel::All));
    engine::GUI::EndScrollView();
}

void DebugPanel::DrawToolbar() {
    engine::GUI::BeginHorizontal();
    // One chain: once a button of this pass is pressed, the buttons after it are not drawn.
    bool pressed = engine::GUI::Button(kClearLabel, kToolbarHeight);
    // Clearing destroys the lists. DrawLogList has finished with its pointer by now, so the list
    // must stay drawn before the toolbar.
    if (pressed) mView->ClearLog();
    for (const auto& [label, level] : kLevelButtons) {
        if (pressed) break;
        if (engine::GUI::Button(label, kToolbarHeight)) {
            pressed = true;
            mLogLevel = level;
            mWindowTitle = label.text;
        }
    }
    if (!pressed && engine::GUI::Button(mCloseBtnRect, kCloseLabel)) mView->SetVisible(false);
    mCollapse = engine::GUI::Toggle(mCollapse, kCollapseLabel);
    mView->MBeAutoPop = engine::GUI::Toggle(mView->MBeAutoPop, kAutoPopLabel);
    engine::GUI::EndHorizontal();
}

void DebugPanel::CopyToClipboard(const std::string& text) {
    IPlatformServices* platform = IPlatformServices::Installed();
    if (platform == nullptr) return;
    platform->CopyText(text);
    // The toast depends on the clipboard reading back as non-empty.
    if (platform->PasteText().empty()) return;
    if (IToast* toast = IToast::Installed()) toast->ShowToast("复制成功", false);
}

}  // namespace Qolibs
