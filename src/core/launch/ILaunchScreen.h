#pragma once
// What the launch shows and installs on screen, provided by the client, which builds the launch
// scene: the progress screen and its step text, the alert box, the log viewer's visibility, and
// the managers of the libraries above this one. Main thread.
#include <functional>
#include <string>

#include "core/launch/LaunchProvider.h"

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

class ILaunchScreen : public LaunchProvider<ILaunchScreen> {
public:
    static constexpr std::string_view kProvider = "launch screen";

    virtual ~ILaunchScreen() = default;
    // Finds the progress screen and the alert box under "GameLaunch" and opens the screen.
    virtual void InitSplash(engine::GameObject* gameLaunch) = 0;
    virtual void ShowStep(int index, const std::string& subStep) = 0;
    virtual void OpenAlert(const AlertRequest& request) = 0;
    virtual void SetDebugVisible(bool visible) = 0;
    // Installs the manager of one sub-step of the manager step (4 to 8) on the launch object.
    virtual void InstallManager(int subStep, engine::GameObject* launch) = 0;
};

}  // namespace Qolibs
