#pragma once
#include <string>
#include <utility>

#include "engine/runtime/Switches.h"

namespace engine {
class RectTransform;
}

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

    // Levels 3 and 2 select quality 2 and 1, anything else 0, for the engine quality level and
    // the graphics tier alike; skinning goes back to four bones.
    static void QualitySettings(int level);
    static void BlendWeights(engine::SkinWeights weights);
    // The desktop player and the desktop editor.
    static bool IsPC();
    static engine::ThreadPriority GetLoadingPriority();
    static void SetLoadingPriority(engine::ThreadPriority priority);

    // The in-game log viewer lives on the child kLogViewerName of the scene object "[LAUNCH]".
    // Without either (or without the viewer on it) these throw std::runtime_error.
    static constexpr const char* kLogViewerName = "[LOG_VIEWER]";
    static void SetDebugVisible(bool visible);
    // Keeps the viewer collecting with its object active while it refuses to show itself.
    static void SetDebugBackgroundCollect(bool on);
    // The collected logs as text; with a path they are saved there as well.
    static std::string GetDebugBackgroundCollect(const std::string& savePath);
    static void ShowDebugView();

    // Editor tool: runs "svn <operation> <path>" (no shell), discards its output and waits for
    // it. A client that cannot be started throws std::system_error.
    static void ControlPathSVn(const std::string& path, const std::string& operation);

    // Empties the persistent "GameRes" and/or "ZipGameRes" folders (a missing folder stays
    // missing) and deletes their update signs. File-system failures propagate.
    static void CleanGameRes(bool cleanGameRes, bool cleanZipGameRes);

    // The rectangle of "GameLaunch/[UI_ROOT]", the launch screen's interface root; throws when
    // the launch scene does not have it.
    static engine::RectTransform* GetUIRootRectTransform();

private:
    static void ApplyHeight(float height);
    static std::pair<float, float> mScreenResolution;
};

}  // namespace Qolibs
