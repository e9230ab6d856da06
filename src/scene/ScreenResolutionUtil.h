#pragma once
// Lowers the rendering resolution to a fixed height, keeping the screen's aspect ratio, and
// remembers the resolution it chose for effects sized by it.
#include "engine/runtime/Screen.h"
#include "engine/math/Vector2.h"

class ScreenResolutionUtil {
public:
    // SetResolutionLv02 in a full-screen window.
    static void SetResolutionLv01(int ySize);
    // Records (ySize / screen height * screen width, ySize), then renders at that width cut
    // towards zero and ySize.
    static void SetResolutionLv02(int ySize, engine::FullScreenMode fMode);
    // The resolution last chosen. Before any choice, the first resolution the device lists is
    // taken as the choice; (0, 0) when it lists none.
    static engine::Vector2 GetCurResolution();

    // Installs SetResolutionLv01 behind the launch's IScreenResolution.
    static void InstallForCore();

private:
    static inline engine::Vector2 m_screenResolution;
};
