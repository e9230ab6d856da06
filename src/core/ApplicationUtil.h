#pragma once
#include <utility>

namespace Qolibs {

// Application-level switches shared by the framework and the scripts.
class ApplicationUtil {
public:
    // An editor run: inside the editor, unless the launch component asks for release behaviour.
    static bool IsEditorRun();

    // Mobile players render at a height chosen by quality level; elsewhere the screen size is
    // only remembered.
    static void SetResolutionLv(int level);
    static void SetResolutionLv01(int ySize);
    static std::pair<float, float> GetCurResolution();

private:
    static void ApplyHeight(float height);
    static std::pair<float, float> mScreenResolution;
};

}  // namespace Qolibs
