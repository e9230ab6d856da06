#include "ui/progress/ProgressBarHp.h"

#include <algorithm>
#include <cstdlib>

#include "ui/progress/BarCommon.h"

namespace Qolibs {

void ProgressBarHp::Awake() { InitView(); }

void ProgressBarHp::InitData(int txtType, std::function<void()> completeCB) {
    mTxtType = txtType;
    mCompleteCB = std::move(completeCB);
    InitView();
}

void ProgressBarHp::InitView() {
    mBarRect = bar ? &bar->rectTransform() : nullptr;
    mBarImgRect = barIng ? &barIng->rectTransform() : nullptr;
    engine::RectTransform* background = barBg ? &barBg->rectTransform() : nullptr;
    bar::AttachLeft(mBarRect.get());
    bar::AttachLeft(mBarImgRect.get());
    bar::AttachLeft(background);
    const bar::Layout layout = bar::Measure(mBarRect.get(), background);
    mWidth = layout.width;
    mHeight = layout.height;
    mOffsetX = layout.offsetX;
    mOffsetY = layout.offsetY;
    SetValue(1, 1, false, kDefaultSeconds);
}

void ProgressBarHp::SetValue(int current, int total, bool needMotion, float seconds) {
    bar::Adjust(current, total);
    current = std::min(current, total);
    if (current == mCurrent && total == mTotal) return;
    bar::Stop(mBarTween);
    bar::Stop(mBarImgTween);
    mTime = seconds;
    mNeedCur = current;
    mTotal = total;
    const float scale = bar::FillOf(current, total);
    if (!needMotion) {
        mCurrent = current;
        bar::SetFill(mBarRect.get(), scale);
        bar::SetFill(mBarImgRect.get(), scale);
        WriteText();
        return;
    }
    const float length = static_cast<float>(std::abs(mCurrent - current)) * seconds / static_cast<float>(total);
    engine::Weak<ProgressBarHp> self(this);
    mBarTween = bar::TweenFill(mBarRect.get(), scale, length);
    if (mBarTween) {
        mBarTween->OnUpdate([self] {
            if (ProgressBarHp* live = self.get()) {
                live->mCurrent = static_cast<int>(bar::FillScale(live->mBarRect.get()) * static_cast<float>(live->mTotal));
                live->WriteText();
            }
        });
        mBarTween->OnComplete([self] {
            if (ProgressBarHp* live = self.get()) live->OnTweenComplete();
        });
    }
    mBarImgTween = bar::TweenFill(mBarImgRect.get(), scale, length);
    if (mBarImgTween) mBarImgTween->SetDelay(kTrailDelay);
}

void ProgressBarHp::OnTweenComplete() {
    mBarTween.reset();
    mCurrent = mNeedCur;
    const float scale = bar::FillOf(mCurrent, mTotal);
    bar::SetFill(mBarRect.get(), scale);
    bar::SetFill(mBarImgRect.get(), scale);
    WriteText();
    if (mCompleteCB) mCompleteCB();
}

void ProgressBarHp::SetWord(const std::string& word) {
    mWord = word;
    WriteText();
}

void ProgressBarHp::WriteText() { bar::Write(showTxt.get(), mTxtType, mWord, mCurrent, mTotal, mCurrent); }

void ProgressBarHp::OnDestroy() {
    bar::Stop(mBarTween);
    bar::Stop(mBarImgTween);
}

}  // namespace Qolibs
