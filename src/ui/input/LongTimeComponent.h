#pragma once
// A long-press detector that times the press and measures the pointer's travel itself, from the
// device's mouse or first touch. A press held strictly longer than mEndTime (scaled time) raises
// onLongClick once; a release without a long click raises onClick. Travel beyond mMaxDistance
// pixels stops the timing and suppresses the click. Main thread only.
#include "engine/math/Vector2.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class LongTimeComponent final : public engine::MonoBehaviour,
                                public engine::IPointerUpHandler,
                                public engine::IPointerDownHandler {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<LongTimeComponent>& Fields();
    using Event = engine::UIEvent<>;

    void SetMaxDis(float distance) { mMaxDistance = distance; }
    void SetEndTime(float seconds) { mEndTime = seconds; }
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;

    Event onClick, onLongClick;
    float mDistance = 0;
    float mMaxDistance = 10;
    float mEndTime = 1;
    engine::Vector2 mStartV2;
    engine::Vector2 mCurrentV2;
    bool mIsDown = false;
    bool mIsLongClick = false;
    float mDownTime = 0;

protected:
    void Update() override;

private:
    void Measure();
};

}  // namespace Qolibs
