#pragma once
#include <functional>
#include <string>

#include "engine/lua/LuaTable.h"

namespace engine {
class GameObject;
}

namespace Qolibs {

// What the alert box needs to open: texts and the two button actions.
struct AlertRequest {
    std::string title;
    std::string text;
    std::string cancelText;
    std::string confirmText;
    std::function<void()> onCancel;
    std::function<void()> onConfirm;
};

// Calls the launch sequence makes into services that are provided by other libraries or not
// present in this build. Each slot is filled by its provider at start-up; the launch skips an
// empty slot, and an empty consistency check continues straight to the Lua start.
struct LaunchSeams {
    std::function<void()> startLogCapture;                     // log capture into the log file
    std::function<void(bool visible)> setDebugVisible;         // the in-game log viewer
    std::function<bool()> debugViewInstalled;                  // the debug console's instance
    std::function<void(int step)> reportStep;                  // numbered start-up step report
    std::function<void()> initSdk;                             // platform facade and "SDKMsg"
    std::function<void()> addSdkLoop;                          // platform implementation's tick
    std::function<engine::LuaTable()> luaSdkTable;             // the scripts' SDK table
    std::function<std::string()> androidNotchInfo;             // the platform's display-notch text
    std::function<std::string()> androidRealMetrics;           // the platform's real display metrics
    std::function<void(engine::GameObject* launch)> initSplash;  // progress screen and alert box
    std::function<void(int index, const std::string& subStep)> showStep;  // progress display
    std::function<void(const AlertRequest&)> openAlert;
    std::function<void()> reportSplashLog;                     // log upload of a stalled start-up
    std::function<std::string()> gameDeltaTime;                // the platform's cold-start time
    std::function<void(int ySize)> setResolutionLv01;          // rendering resolution of scenes
    // Installs the manager of one sub-step of the manager step (4 to 8) on the launch object.
    std::function<void(int subStep, engine::GameObject* launch)> installManager;
    std::function<void(bool isRunUpdate)> setRunUpdate;        // the loose-file update flag
    std::function<void()> checkAppUpdateSign;
    std::function<void()> checkCleanResSign;
    std::function<void(std::function<void()> finish)> checkStartUpMatchSign;
    std::function<void(const std::string& resSplitType, std::function<void(bool)> callBack)> otherSetting;
    // Stops the services of other libraries at quit (downloads, zip flow, pools, socket, UI).
    std::function<void()> quitTeardown;
    // The platform's clipboard, and the short on-screen message of the message service.
    std::function<void(const std::string& text)> copyText;
    std::function<std::string()> pasteText;
    std::function<void(const std::string& text, bool)> showToast;

    static LaunchSeams& Instance();
};

}  // namespace Qolibs
