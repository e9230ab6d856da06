#pragma once
// A hit-point bar: the fill moves to the new value and a trailing bar follows it 0.2 s later over
// the same time. Ready at creation (full: 1 of 1) and initialised again by InitData. A new value
// kills both running tweens without completing them. Main thread only.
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

class ProgressBarHp final : public engine::MonoBehaviour {
public:
    static constexpr float kDefaultSeconds = 0.4f;
    static constexpr float kTrailDelay = 0.2f;

    engine::Weak<engine::Image> barBg;
    engine::Weak<engine::Image> barIng;
    engine::Weak<engine::Image> bar;
    engine::Weak<engine::Text> showTxt;
    engine::Weak<engine::RectTransform> mBarImgRect;
    engine::Weak<engine::RectTransform> mBarRect;
    int mTxtType = 0;
    std::string mWord;
    float mWidth = 0;
    float mHeight = 0;
    float mOffsetX = 0;
    float mOffsetY = 0;
    int mCurrent = -1;
    int mNeedCur = -1;
    int mTotal = 1;
    std::shared_ptr<engine::Tween> mBarTween;
    std::shared_ptr<engine::Tween> mBarImgTween;
    float mTime = 0;
    std::function<void()> mCompleteCB;

    void InitData(int txtType, std::function<void()> completeCB);
    int Current() const { return mCurrent; }
    int Total() const { return mTotal; }
    void SetValue(int current, int total, bool needMotion, float seconds);
    void SetWord(const std::string& word);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InitView();
    void OnTweenComplete();
    void WriteText();
};

}  // namespace Qolibs
