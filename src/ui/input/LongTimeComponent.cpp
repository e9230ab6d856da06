/*
 * Adds up frame time while a press is held and compares the pointer's distance from where the
 * press began. OnPointerDown starts the press, Update raises the long click or gives up on travel,
 * and OnPointerUp decides on the plain click and resets the state.
 */
#include "ui/input/LongTimeComponent.h"

#include <cmath>

#include "engine/assets/FieldTable.h"
#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Weak.h"

namespace Qolibs {
namespace {

engine::Vector2 PointerPosition() {
    if (engine::Input::touchCount() > 0) return engine::Input::GetTouch(0).position;
    const engine::Vector3 mouse = engine::Input::mousePosition();
    return {mouse.x, mouse.y};
}

}  // namespace

void LongTimeComponent::Measure() {
    mCurrentV2 = PointerPosition();
    // Straight-line distance, not path length: from (10, 10) to (16, 18) it is 10, which the
    // default limit of 10 still allows.
    mDistance = std::hypot(mCurrentV2.x - mStartV2.x, mCurrentV2.y - mStartV2.y);
}

void LongTimeComponent::OnPointerDown(engine::PointerEventData&) {
    mStartV2 = PointerPosition();
    mIsDown = true;
}

void LongTimeComponent::Update() {
    Measure();
    if (mDistance > mMaxDistance) {
        // Coming back within the limit does not restart the timing; that takes a new press.
        mIsDown = false;
        mDownTime = 0;
        return;
    }
    if (!mIsDown) return;
    mDownTime += engine::Time::deltaTime();
    if (mDownTime <= mEndTime) return;
    mIsDown = false;
    // Kept until the release, where it holds back onClick.
    mIsLongClick = true;
    mDownTime = 0;
    onLongClick.Invoke();
}

void LongTimeComponent::OnPointerUp(engine::PointerEventData&) {
    // The pointer may have moved since the last Update.
    Measure();
    if (!mIsLongClick && mDistance <= mMaxDistance) {
        // The handler may remove this component; then there is no state left to reset.
        const engine::Weak<LongTimeComponent> self(this);
        onClick.Invoke();
        if (!self) return;
    }
    mIsDown = false;
    mIsLongClick = false;
    mDownTime = 0;
}

const engine::FieldTable<LongTimeComponent>& LongTimeComponent::Fields() {
    static const auto table = engine::FieldTable<LongTimeComponent>()
                                  .Value("mMaxDistance", &LongTimeComponent::mMaxDistance)
                                  .Value("mEndTime", &LongTimeComponent::mEndTime);
    return table;
}

}  // namespace Qolibs
