/*
 * Runs a small state machine in Update: held input resets it, a settling phase waits for the
 * element to stand still, and the tilt phase steers it through HeadForScope. The fields time and
 * isStop hold the phase, and locationX and locationY hold the last seen position, which becomes
 * the centre of the tilt.
 */
#include "ui/behaviour/GyroscopeTool.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldTable.h"
#include "engine/input/Input.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace Qolibs {
namespace {

constexpr float kSettleSeconds = 1.5f;
constexpr float kTiltScale = 220;

bool AnyInputHeld() { return engine::Input::anyKey() || engine::Input::touchCount() > 0; }

}  // namespace

engine::Vector2 GyroscopeTool::Position() const { return rect ? rect->anchoredPosition() : engine::Vector2{}; }

void GyroscopeTool::HeadForScope() {
    const engine::Vector2 goal{XScope, YScope};
    // A tween that ended (or was killed) on the way to the same goal has nothing left to do.
    if (mTween && goal == mGoal) return;
    // The old tween must end first, or two tweens would move the same transform towards different
    // goals.
    if (mTween) mTween->Kill();
    mGoal = goal;
    mTween = engine::TransformTweens::LocalMove(&transform(), {XScope, YScope, 0}, Speed);
}

void GyroscopeTool::Awake() {
    rect = gameObject()->GetComponent<engine::RectTransform>();
    const engine::Vector2 size = rect ? rect->rect().size() : engine::Vector2{};
    // The absolute value keeps the limit from going negative, as std::clamp needs its lower bound
    // not above its upper one. A 1920 wide screen and a 2120 wide element give 100.
    maxMoveX = std::abs(static_cast<float>(engine::Screen::width()) - size.x) / 2;
    maxMoveY = std::abs(static_cast<float>(engine::Screen::height()) - size.y) / 2;
}

void GyroscopeTool::Start() {
    engine::Input::gyro().SetEnabled(true);
    const engine::Vector2 rest = Position();
    locationX = rest.x;
    locationY = rest.y;
}

void GyroscopeTool::Update() {
    if (AnyInputHeld()) {
        engine::TweenManager::Kill(&transform());
        // Dropping the tween makes HeadForScope start a new one later even when the goal comes out
        // unchanged.
        mTween.reset();
        const engine::Vector2 rest = Position();
        locationX = rest.x;
        locationY = rest.y;
        time = 0;
        isStop = false;
        return;
    }
    if (isStop) {
        const engine::Quaternion attitude = engine::Input::gyro().attitude();
        // With attitude.x 0.125, a rest position of 10 and a limit of 30: 27.5 is rounded up to
        // 28, the sum is 38, and the goal becomes 30.
        XScope = std::clamp(std::ceil(attitude.x * kTiltScale) + locationX, -maxMoveX, maxMoveX);
        YScope = std::clamp(std::ceil(attitude.y * kTiltScale) + locationY, -maxMoveY, maxMoveY);
        HeadForScope();
        return;
    }
    if (time <= kSettleSeconds) {
        time += engine::Time::deltaTime();
        return;
    }
    const engine::Vector2 now = Position();
    // Compares with the previous frame's position. Once isStop is set, the position stored below
    // stays fixed as the tilt's centre until the next input.
    if (std::abs(now.x - locationX) <= 0.001f && std::abs(now.y - locationY) <= 0.001f) isStop = true;
    locationX = now.x;
    locationY = now.y;
}

const engine::FieldTable<GyroscopeTool>& GyroscopeTool::Fields() {
    static const auto table = engine::FieldTable<GyroscopeTool>().Value("Speed", &GyroscopeTool::Speed);
    return table;
}

}  // namespace Qolibs
