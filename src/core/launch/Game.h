#pragma once
#include <functional>
#include <string>

#include "engine/runtime/Event.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/CanvasScaler.h"

namespace engine {
class GameObject;
}

namespace Qolibs {

// The launch component on "[LAUNCH]": boots the client through the numbered start-up steps,
// hands control to the script "Main", restarts the scripts on request and tears down at quit.
class Game : public engine::MonoBehaviour {
public:
    enum class GamePlatform { PC = 0, ANDROID = 1, IOS = 2 };

    static Game* Instance();
    static bool IsRunning();
    static void SetIsRunning(bool running);

    // Settings an editor would set on the component.
    bool TestReleaseModel = false;
    bool IsLoadAB = false;
    GamePlatform UsePlatform = GamePlatform::PC;
    bool IsRunUpdate = true;
    std::string DefaultLanguage = "zh";
    bool RealTimeUpdateCanvasSize = false;

    // The canvas scaler of this component's own scene object, looked up on first use.
    engine::CanvasScaler* CanvasScaler();

    void OtherSetting(const std::string& resSplitType, std::function<void(bool)> callBack);
    void ResetGame();

    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void Init();
    void InitSplash();
    void InitScreenSetting();
    void InitMgrSetting();
    void InitStartUpMatchSign();
    void StartLua();
    void OnceSetting();
    void OnLowMemory();
    void OpenInitErrorAlert();

    engine::GameObject* mLaunchGO = nullptr;
    engine::Event<>::Token mLowMemoryToken = 0;
    bool mLowMemorySubscribed = false;
    bool mLuaStarted = false;
    engine::Weak<engine::CanvasScaler> mCanvasScaler;
};

}  // namespace Qolibs
