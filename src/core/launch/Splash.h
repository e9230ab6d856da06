#pragma once
// The progress screen of the launch: a line naming the running start-up step, a spinning icon,
// and a watchdog that uploads the log once when the screen has stayed open for 300 seconds of
// frame time. The icon's references are set by whoever builds the screen, as an editor would.
#include <memory>
#include <string>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class Tween;
}

namespace Qolibs {

class Splash final : public engine::MonoBehaviour {
public:
    // The step indexes the launch sequence shows.
    enum class STEP_INDEX {
        PROGRESS_1 = 1,
        PROGRESS_2 = 2,
        PROGRESS_3 = 3,
        PROGRESS_4 = 4,
        PROGRESS_5 = 5,
        PROGRESS_6 = 6,
        PROGRESS_7 = 7,
        PROGRESS_18 = 18,
    };

    static constexpr float kWatchdogSeconds = 300;

    engine::Weak<engine::RectTransform> RectRoll;
    // Built on first use; forgotten when the screen is destroyed.
    std::shared_ptr<engine::Tween> RollSequence;
    engine::Weak<engine::Text> TextStep;

    static Splash* Instance() { return mInstance.get(); }
    static void SetInstance(Splash* splash) { mInstance = splash; }

    // "Initializing... ：" followed by the index, the sub-step text (".3" or empty) and "%".
    void SetStepIndex(int stepIndex, const std::string& decimal);
    void SetStep(const std::string& step);

    // Arm the instance's watchdog for 300 seconds and show it; hide it and disarm.
    static void OpenVisible();
    static void CloseVisible();
    void SetDebugEnable(bool enable, float showTimes);

    // Reading empties it: the cold-start time is read once.
    std::string CostColdStarUpTime();
    void SetCostColdStarUpTime(std::string time) { mCostColdStarUpTime = std::move(time); }

    bool splashDebugEnable() const { return mSplashDebugEnable; }
    float splashDebugShowTimes() const { return mSplashDebugShowTimes; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlayRoll();

    std::string mCostColdStarUpTime;
    float mSplashDebugShowTimes = kWatchdogSeconds;
    bool mSplashDebugEnable = false;

    static inline engine::Weak<Splash> mInstance;
};

}  // namespace Qolibs
