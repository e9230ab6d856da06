#pragma once
// A hit-point bar: the fill moves to the new value and a trailing bar follows it 0.2 s later over
// the same time. Ready at creation (full: 1 of 1) and initialised again by InitData. A new value
// kills both running tweens without completing them. Main thread only.
#include <functional>
#include <memory>

#include "ui/progress/ProgressBarBase.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class ProgressBarHp final : public ProgressBarBase {
public:
    static constexpr float kTrailDelay = 0.2f;

    // First, next to the text the base keeps last: what an animation frame reads.
    int mCurrent = -1;
    int mNeedCur = -1;
    int mTotal = 1;
    engine::Weak<engine::Image> barIng;
    engine::Weak<engine::RectTransform> mBarImgRect;
    std::shared_ptr<engine::Tween> mBarTween;
    std::shared_ptr<engine::Tween> mBarImgTween;

    void InitData(int txtType, std::function<void()> completeCB);
    int Current() const { return mCurrent; }
    int Total() const { return mTotal; }
    void SetValue(int current, int total, bool needMotion, float seconds);

    static const engine::FieldTable<ProgressBarHp>& Fields();

protected:
    void Awake() override;
    void OnDestroy() override;
    void WriteText() override;

private:
    void InitView();
    void OnTweenUpdate(float fill);
    void OnTweenComplete();
};

}  // namespace Qolibs
