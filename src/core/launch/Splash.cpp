/*
 * Runs the launch progress screen: its step text, an endlessly turning icon and a countdown that
 * reports the log once. The static open and close calls act on the instance recorded in Awake and
 * do nothing without one. Showing the object starts or resumes the rotation, hiding it pauses it,
 * and destroying it kills it.
 */
#include "core/launch/Splash.h"

#include <array>

#include "core/text/CompositeFormat.h"
#include "core/launch/IUiServices.h"
#include "core/launch/IPlatformServices.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Qolibs {

void Splash::SetStepIndex(int stepIndex, const std::string& decimal) {
    // Index 2 with ".3" reads "Initializing... ：2.3%".
    const std::array<engine::FormatArg, 2> args{engine::MakeFormatArg(stepIndex), engine::MakeFormatArg(decimal)};
    SetStep(CompositeFormat::Format("Initializing... ：{0}{1}%", args));
}

void Splash::SetStep(const std::string& step) {
    if (TextStep) TextStep->SetText(step);
}

void Splash::OpenVisible() {
    Splash* splash = Instance();
    if (splash == nullptr) return;
    // Arming also refills the countdown, so a reopened screen waits the full time again.
    splash->SetDebugEnable(true, kWatchdogSeconds);
    splash->gameObject()->SetActive(true);
}

void Splash::CloseVisible() {
    Splash* splash = Instance();
    if (splash == nullptr) return;
    splash->gameObject()->SetActive(false);
    splash->SetDebugEnable(false, kWatchdogSeconds);
}

void Splash::SetDebugEnable(bool enable, float showTimes) {
    mSplashDebugEnable = enable;
    mSplashDebugShowTimes = showTimes;
}

std::string Splash::CostColdStarUpTime() {
    std::string time;
    // The swap hands the text out and leaves the member empty, so a second call returns an empty
    // string.
    time.swap(mCostColdStarUpTime);
    return time;
}

void Splash::Awake() { mInstance = this; }

void Splash::Start() {
    if (IPlatformServices* platform = IPlatformServices::Installed()) mCostColdStarUpTime = platform->GameDeltaTime();
}

void Splash::OnEnable() { PlayRoll(); }

void Splash::OnDisable() {
    if (RollSequence) RollSequence->Pause();
}

void Splash::Update() {
    if (!mSplashDebugEnable) return;
    mSplashDebugShowTimes -= engine::Time::deltaTime();
    if (mSplashDebugShowTimes > 0) return;
    // Disarming comes before the report, so later frames return at the top and the log goes out
    // once per arming.
    mSplashDebugShowTimes = 0;
    mSplashDebugEnable = false;
    if (IPlatformServices* platform = IPlatformServices::Installed()) platform->ReportSplashLog();
}

void Splash::OnDestroy() {
    if (RollSequence) RollSequence->Kill();
    RollSequence.reset();
}

void Splash::PlayRoll() {
    if (!RollSequence) {
        IUiServices* ui = IUiServices::Installed();
        // Nothing is stored on this path, so the next OnEnable tries to build the sequence again.
        if (ui == nullptr || !RectRoll) return;
        auto sequence = engine::Sequence::Create();
        // One cycle lasts 2 seconds: a 1.5-second turn and a 0.5-second rest.
        sequence->Append(ui->LocalRotateTween(&RectRoll->transform(), 0, 0, -180, 1.5f)).AppendInterval(0.5f);
        sequence->SetEase(engine::Ease::OutCubic).SetLoops(-1).SetUpdate(true);
        RollSequence = sequence;
    }
    RollSequence->Play();
}

}  // namespace Qolibs
