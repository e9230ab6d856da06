#pragma once
// A single progress bar: an integer value of a total shown as the x scale of the fill (or of its
// mask), animated with a tween, optionally the long way round: with full motion the fill first
// runs to full (or, backwards, to empty), jumps to the other edge and then runs to the new value.
// Usable after InitData. At most one tween runs; a new value ends it first. Main thread only.
#include <functional>
#include <memory>

#include "ui/progress/ProgressBarBase.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class ProgressBar final : public ProgressBarBase {
public:
    // First, next to the text the base keeps last: what an animation frame reads.
    int mCurrent = -1;
    int mTotal = 1;
    // The last requested value before it was limited to the total.
    int mOverCurrent = -1;
    // The target of a running animation.
    int mWaitCurrent = -1;
    int mWaitTotal = 1;
    bool mIsFullMotion = false;
    bool mIsBackMotion = false;
    std::shared_ptr<engine::Tween> mBarTween;
    // When set, the mask's rectangle is the one scaled.
    engine::Weak<engine::Image> mask;

    void InitData(int txtType, std::function<void()> completeCB);
    int getCurVal() const { return mCurrent; }
    int Current() const { return mCurrent; }
    int Total() const { return mTotal; }
    // An animated change lasts |old − new| × seconds / total.
    void SetValue(int current, int total, bool needMotion, bool backMotion, bool fullMotion, float seconds);
    // SetValue with the current total.
    void SetValue0(int current, bool needMotion, bool backMotion, bool fullMotion, float seconds);
    void reset();

    static const engine::FieldTable<ProgressBar>& Fields();

protected:
    void OnDestroy() override;
    void WriteText() override;

private:
    // Runs a leg; `legSeconds`, when given, is the leg's own length rather than a full bar's.
    void Apply(int current, int total, bool needMotion, bool backMotion, bool fullMotion, float seconds,
               const float* legSeconds);
    void StartTween(float scale, float seconds);
    void OnTweenUpdate(float fill);
    void OnTweenComplete();
};

}  // namespace Qolibs
