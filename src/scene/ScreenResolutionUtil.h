#pragma once
// Lowers the rendering resolution to a fixed height, keeping the screen's aspect ratio, and
// remembers the resolution it chose for effects sized by it. Main thread only.
#include "engine/runtime/Screen.h"
#include "engine/math/Vector2.h"

class ScreenResolutionUtil {
public:
    // On phones (Android, iOS) renders 560 high for level 1, 600 for level 2 and 675 for any
    // other; elsewhere only records the screen's current size.
    static void SetResolutionLv(int level);
    // SetResolutionLv02 in a full-screen window.
    static void SetResolutionLv01(int ySize);
    // Records (ySize / screen height * screen width, ySize), then renders at that width cut
    // towards zero and ySize. A screen 0 high gives width 0, not a division by zero.
    static void SetResolutionLv02(int ySize, engine::FullScreenMode fMode);
    // The resolution last chosen. Before any choice, the first resolution the device lists is
    // taken as the choice; (0, 0) when it lists none.
    static engine::Vector2 GetCurResolution();
    // The display's current mode.
    static float GetResolutionWidth();
    static float GetResolutionHeight();

    // Installs SetResolutionLv01 behind the launch's IScreenResolution.
    static void InstallForCore();
    // Tests: forgets the chosen resolution.
    static void Reset() { m_screenResolution = {}; }

private:
    static inline engine::Vector2 m_screenResolution;
};
