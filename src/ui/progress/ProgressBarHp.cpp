/*
 * Moves a fill and a trailing bar to the same value, at once or with two tweens of equal length.
 * SetValue stores the target in mNeedCur and starts both; the fill's tween alone drives the count
 * and the text, and its end sets both bars to the exact target before mCompleteCB is called.
 */
#include "ui/progress/ProgressBarHp.h"

#include <algorithm>
#include <cstdlib>

#include "engine/assets/FieldTable.h"
#include "ui/progress/BarCommon.h"

namespace Qolibs {

void ProgressBarHp::Awake() { InitView(); }

void ProgressBarHp::InitData(int txtType, std::function<void()> completeCB) {
    mTxtType = txtType;
    mCompleteCB = std::move(completeCB);
    InitView();
}

void ProgressBarHp::InitView() {
    // Looked up before Layout and SetValue, which both use the trailing rectangle.
    mBarImgRect = barIng ? &barIng->rectTransform() : nullptr;
    Layout(bar ? &bar->rectTransform() : nullptr, mBarImgRect.get());
    SetValue(1, 1, false, kDefaultSeconds);
}

void ProgressBarHp::SetValue(int current, int total, bool needMotion, float seconds) {
    bar::Adjust(current, total);
    current = std::min(current, total);
    if (current == mCurrent && total == mTotal) return;
    // Stopped tweens do not complete, so mCompleteCB is not called for the change being replaced,
    // and mCurrent keeps the count last shown.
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
    // The length is measured from the shown count: going from 80 to 50 of 100 at 0.4 s takes 30 ×
    // 0.4 / 100 = 0.12 s.
    const float length = static_cast<float>(std::abs(mCurrent - current)) * seconds / static_cast<float>(total);
    mBarTween =
        Animate<&ProgressBarHp::OnTweenUpdate, &ProgressBarHp::OnTweenComplete>(this, mBarRect.get(), scale, length);
    mBarImgTween = bar::TweenFill(mBarImgRect.get(), scale, length);
    if (mBarImgTween) mBarImgTween->SetDelay(kTrailDelay);
}

void ProgressBarHp::OnTweenUpdate(float fill) {
    mCurrent = static_cast<int>(fill * static_cast<float>(mTotal));
    WriteText();
}

void ProgressBarHp::OnTweenComplete() {
    mBarTween.reset();
    // Replaces the truncated count of the last step with the exact target.
    mCurrent = mNeedCur;
    const float scale = bar::FillOf(mCurrent, mTotal);
    bar::SetFill(mBarRect.get(), scale);
    bar::SetFill(mBarImgRect.get(), scale);
    WriteText();
    if (mCompleteCB) mCompleteCB();
}

void ProgressBarHp::WriteText() { mTextWriter.Write(showTxt.get(), mTxtType, mWord, mCurrent, mTotal, mCurrent); }

void ProgressBarHp::OnDestroy() {
    bar::Stop(mBarTween);
    bar::Stop(mBarImgTween);
}

const engine::FieldTable<ProgressBarHp>& ProgressBarHp::Fields() {
    static const auto table = engine::FieldTable<ProgressBarHp>()
                                  .Include(ProgressBarBase::Fields())
                                  .Reference("barIng", &ProgressBarHp::barIng);
    return table;
}

}  // namespace Qolibs
