#pragma once
// The debug console's window: the lines of one level in a scroll view, a toolbar of level
// filters, and a title bar to drag it by. It draws only while its object is active; the view
// that made it is the parent object's DebugView.
#include <optional>
#include <string>

#include "core/log/LogLevel.h"
#include "engine/imgui/GuiTypes.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Qolibs {

class DebugView;

class DebugPanel : public engine::MonoBehaviour {
public:
    static constexpr int kWindowId = 123456;

    // Phones size the window by the screen height against a 720-pixel design height.
    void SetupPanel();

    static engine::Color ColorOf(LogLevel level);

protected:
    void Awake() override;
    void Start() override;
    void OnGUI() override;

private:
    void DrawWindow();
    void DrawLogList();
    void DrawToolbar();
    void CopyToClipboard(const std::string& text);

    engine::Weak<DebugView> mView;
    LogLevel mLogLevel = LogLevel::All;
    engine::Vector2 mScrollPosition;
    bool mCollapse = true;
    std::optional<engine::GuiStyle> mTextStyle;  // taken from the skin at the first draw
    std::string mWindowTitle = "All";
    float mMargin = 20;
    engine::GuiRect mTitleBarRect{0, 0, 10000, 180};
    engine::GuiRect mCloseBtnRect{80, 0, 80, 80};
    engine::GuiRect mWindowRect;
};

}  // namespace Qolibs
