/*
 * Turns requested values into a fill scale and a text, either at once or through a tween. SetValue
 * and SetValue0 lead to Apply, which stores the target and starts a leg. Each tween step counts
 * mCurrent back from the fill, and OnTweenComplete either begins the second leg of a full motion
 * or settles on the exact target and calls mCompleteCB. InitData has to come first, as it picks
 * the rectangle the legs scale.
 */
#include "ui/progress/ProgressBar.h"

#include <algorithm>
#include <cstdlib>

#include "engine/assets/FieldTable.h"
#include "ui/progress/BarCommon.h"

namespace Qolibs {

void ProgressBar::InitData(int txtType, std::function<void()> completeCB) {
    mTxtType = txtType;
    mCompleteCB = std::move(completeCB);
    // The mask wins over the bar image; with neither, Layout gets a null fill.
    engine::Image* fill = mask ? mask.get() : bar.get();
    Layout(fill != nullptr ? &fill->rectTransform() : nullptr, nullptr);
    SetValue(0, 1, false, false, false, kDefaultSeconds);
}

void ProgressBar::SetValue(int current, int total, bool needMotion, bool backMotion, bool fullMotion, float seconds) {
    Apply(current, total, needMotion, backMotion, fullMotion, seconds, nullptr);
}

void ProgressBar::SetValue0(int current, bool needMotion, bool backMotion, bool fullMotion, float seconds) {
    SetValue(current, mTotal, needMotion, backMotion, fullMotion, seconds);
}

void ProgressBar::Apply(int current, int total, bool needMotion, bool backMotion, bool fullMotion, float seconds,
                        const float* legSeconds) {
    bar::Adjust(current, total);
    // Skips only when the last request, the shown count and the total all match, so asking for 6
    // while a tween towards 8 happens to show 6 still goes through.
    if (mOverCurrent == current && current == mCurrent && total == mTotal) return;
    bar::Finish(mBarTween);
    // Taken before current is limited below: for 12 of 10 the text writer gets 12 while the fill
    // stops at 10.
    mOverCurrent = current;
    mTime = seconds;
    mIsBackMotion = backMotion;
    mIsFullMotion = fullMotion;
    current = std::min(current, total);
    if (fullMotion) {
        mWaitCurrent = current;
        mWaitTotal = total;
        // The old total still holds during this first leg.
        if (backMotion) {
            // At 3 of 10 with 0.4 s for a full bar, running down to empty takes 3 × 0.4 / 10 =
            // 0.12 s.
            StartTween(0, static_cast<float>(mCurrent) * seconds / static_cast<float>(mTotal));
        } else {
            StartTween(1, static_cast<float>(mTotal - mCurrent) * seconds / static_cast<float>(mTotal));
        }
        return;
    }
    // Set only now, because the first leg of a full motion still counts against the old total.
    mTotal = total;
    if (needMotion) {
        mWaitCurrent = current;
        const float length = legSeconds != nullptr
                                 ? *legSeconds
                                 : static_cast<float>(std::abs(mCurrent - current)) * seconds / static_cast<float>(total);
        StartTween(bar::FillOf(current, total), length);
        return;
    }
    mCurrent = current;
    bar::SetFill(mBarRect.get(), bar::FillOf(current, total));
    WriteText();
}

void ProgressBar::StartTween(float scale, float seconds) {
    mBarTween =
        Animate<&ProgressBar::OnTweenUpdate, &ProgressBar::OnTweenComplete>(this, mBarRect.get(), scale, seconds);
}

void ProgressBar::OnTweenUpdate(float fill) {
    mCurrent = static_cast<int>(fill * static_cast<float>(mTotal));
    WriteText();
}

void ProgressBar::OnTweenComplete() {
    // This leg is over; a second leg started below takes the slot.
    mBarTween.reset();
    if (mIsFullMotion) {
        mIsFullMotion = false;
        float legSeconds = 0;
        if (mIsBackMotion) {
            bar::SetFill(mBarRect.get(), 1);
            mCurrent = mWaitTotal;
            legSeconds = mTime * static_cast<float>(mWaitTotal - mWaitCurrent) / static_cast<float>(mWaitTotal);
        } else {
            bar::SetFill(mBarRect.get(), 0);
            mCurrent = 0;
            legSeconds = mTime * static_cast<float>(mWaitCurrent) / static_cast<float>(mWaitTotal);
        }
        // The computed time is the second leg's own length, not a full bar's again.
        Apply(mWaitCurrent, mWaitTotal, true, mIsBackMotion, false, mTime, &legSeconds);
        return;
    }
    // OnTweenUpdate truncates, a fill of 0.57 of 10 giving 5, so the exact target is put in here.
    mCurrent = mWaitCurrent;
    bar::SetFill(mBarRect.get(), bar::FillOf(mCurrent, mTotal));
    WriteText();
    if (mCompleteCB) mCompleteCB();
}

void ProgressBar::reset() { SetValue(0, 1, false, false, false, kDefaultSeconds); }

void ProgressBar::WriteText() { mTextWriter.Write(showTxt.get(), mTxtType, mWord, mCurrent, mTotal, mOverCurrent); }

// Stopped rather than finished, so that no completion runs on a bar being destroyed.
void ProgressBar::OnDestroy() { bar::Stop(mBarTween); }

const engine::FieldTable<ProgressBar>& ProgressBar::Fields() {
    static const auto table = engine::FieldTable<ProgressBar>()
                                  .Include(ProgressBarBase::Fields())
                                  .Reference("mask", &ProgressBar::mask);
    return table;
}

}  // namespace Qolibs
