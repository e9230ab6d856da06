#pragma once
#include "engine/scene/Weak.h"
#include "engine/ui/CanvasScaler.h"

namespace Qolibs {

// Switches the interface root's scaling between matching width and matching height by the
// screen's aspect ratio.
class ScreenRatioMgr {
public:
    static ScreenRatioMgr* Instance();

    // The scaler of "[UI_ROOT]", looked up on first use and kept.
    engine::CanvasScaler* CanvasScaler_1();
    // Match height (1) when the screen is at least as wide, relative to its height, as the
    // reference resolution; otherwise match width (0).
    void Adaptation();

private:
    engine::Weak<engine::CanvasScaler> mCanvasScaler_1;
};

}  // namespace Qolibs
