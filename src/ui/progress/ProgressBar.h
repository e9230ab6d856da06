#pragma once
// A single progress bar: an integer value of a total shown as the x scale of the fill (or of its
// mask), animated with a tween, optionally the long way round: with full motion the fill first
// runs to full (or, backwards, to empty), jumps to the other edge and then runs to the new value.
// Usable after InitData. At most one tween runs; a new value ends it first. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Qolibs {

class ProgressBar final : public engine::MonoBehaviour {
public:
    static constexpr float kDefaultSeconds = 0.4f;

    engine::Weak<engine::Image> barBg;
    engine::Weak<engine::Image> bar;
    // When set, the mask's rectangle is the one scaled.
    engine::Weak<engine::Image> mask;
    engine::Weak<engine::Text> showTxt;
    engine::Weak<engine::RectTransform> mBarRect;
    int mTxtType = 0;
    std::string mWord;
    float mWidth = 0;
    float mHeight = 0;
    float mOffsetX = 0;
    float mOffsetY = 0;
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
    // Seconds for a full bar.
    float mTime = 0;
    std::function<void()> mCompleteCB;

    void InitData(int txtType, std::function<void()> completeCB);
    int getCurVal() const { return mCurrent; }
    int Current() const { return mCurrent; }
    int Total() const { return mTotal; }
    // An animated change lasts |old − new| × seconds / total.
    void SetValue(int current, int total, bool needMotion, bool backMotion, bool fullMotion, float seconds);
    // SetValue with the current total.
    void SetValue0(int current, bool needMotion, bool backMotion, bool fullMotion, float seconds);
    void SetWord(const std::string& word);
    void reset();

protected:
    void OnDestroy() override;

private:
    void InitView();
    // Runs a leg; `legSeconds`, when given, is the leg's own length rather than a full bar's.
    void Apply(int current, int total, bool needMotion, bool backMotion, bool fullMotion, float seconds,
               const float* legSeconds);
    void StartTween(float scale, float seconds);
    void OnTweenComplete();
    void WriteText();
};

}  // namespace Qolibs
