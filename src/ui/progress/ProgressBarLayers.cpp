/*
 * Splits a value into a layer and a remainder and shows the remainder as the fill. SetValue works
 * on the whole value and hands the part within the layer to SetLayerValue, which runs one leg or,
 * when the layer changes, the first of two; OnTweenComplete starts the second. The mWait fields
 * and mLayerCur count within a layer, while mCurrent and mNeedCur hold whole values. InitData must
 * set the layer size before the first value is split.
 */
#include "ui/progress/ProgressBarLayers.h"

#include <algorithm>
#include <cstdlib>

#include "engine/assets/FieldTable.h"
#include "ui/progress/BarCommon.h"

namespace Qolibs {

void ProgressBarLayers::InitData(int txtType, std::function<void()> completeCB, int layerHp) {
    mTxtType = txtType;
    mCompleteCB = std::move(completeCB);
    mLayerHp = layerHp;
    InitView();
}

void ProgressBarLayers::InitView() {
    mBarIngRect = barIng ? &barIng->rectTransform() : nullptr;
    Layout(bar ? &bar->rectTransform() : nullptr, mBarIngRect.get());
    SetValue(1, 1, false, kDefaultSeconds);
}

// Subtracting 1 keeps a full layer in its own layer: with a size of 100, 100 gives 99 / 100 = 0
// and 101 gives 1.
int ProgressBarLayers::LayerOf(int value) const { return std::abs((value - 1) / LayerSize()); }

void ProgressBarLayers::UpdateBarColor() {
    // Stored before the early return below, since OnTweenUpdate needs the layer number even when
    // there is no colour to set.
    mLayerNum = LayerOf(mCurrent);
    const int count = static_cast<int>(BarColors.size());
    // Without colours there is nothing to pick, and the fill keeps its own.
    if (count == 0 || !bar) return;
    const int k = mLayerNum % count;
    // With five colours, layer 5 has k = 0 and takes index 4, and layer 6 has k = 1 and takes
    // index 0.
    bar->SetColor(BarColors[(k == 0 ? count : k) - 1]);
}

void ProgressBarLayers::SetValue(int current, int total, bool needMotion, float seconds) {
    bar::Adjust(current, total);
    current = std::min(current, total);
    if (current == mCurrent && total == mTotal) return;
    mNeedCur = current;
    mTotal = total;
    const int size = LayerSize();
    const int remainder = current % size;
    if (needMotion) {
        // Going from 250 to 130 with layers of 100 gives remainder 30, backwards, and a full
        // motion because layer 2 changes to layer 1.
        SetLayerValue(remainder, size, true, current < mCurrent, LayerOf(mCurrent) != LayerOf(current), seconds, nullptr);
        return;
    }
    // Set ahead of the call, because UpdateBarColor picks the colour from mCurrent.
    mCurrent = current;
    SetLayerValue(remainder, size, false, false, false, seconds, nullptr);
}

void ProgressBarLayers::SetLayerValue(int value, int layerTotal, bool needMotion, bool backMotion, bool fullMotion,
                                      float seconds, const float* legSeconds) {
    bar::Adjust(value, layerTotal);
    bar::Finish(mBarTween);
    bar::Finish(mBarImgTween);
    mTime = seconds;
    mIsBackMotion = backMotion;
    mIsFullMotion = fullMotion;
    UpdateBarColor();
    value = std::min(value, layerTotal);
    if (fullMotion) {
        mWaitCurrent = value;
        mWaitTotal = layerTotal;
        // From 250 down to 130, 50 of the 100 in the layer are left to run, so at 0.4 s the first
        // leg lasts 0.2 s. mLayerTotal is still the size the present fill was made with.
        const float share = backMotion ? static_cast<float>(mLayerCur) : static_cast<float>(mLayerTotal - mLayerCur);
        StartTweens(backMotion ? 0.0f : 1.0f, mTime * share / static_cast<float>(mLayerTotal));
        return;
    }
    mLayerTotal = layerTotal;
    if (needMotion) {
        mWaitCurrent = value;
        const float length = legSeconds != nullptr ? *legSeconds
                                                   : mTime * static_cast<float>(std::abs(mLayerCur - value)) /
                                                         static_cast<float>(layerTotal);
        StartTweens(bar::FillOf(value, layerTotal), length);
        return;
    }
    mLayerCur = value;
    // The leg knows only the value within the layer; mNeedCur supplies the whole one.
    mCurrent = mNeedCur;
    bar::SetFill(mBarRect.get(), bar::FillOf(value, layerTotal));
    WriteText();
}

void ProgressBarLayers::StartTweens(float scale, float seconds) {
    mBarTween = Animate<&ProgressBarLayers::OnTweenUpdate, &ProgressBarLayers::OnTweenComplete>(this, mBarRect.get(),
                                                                                                scale, seconds);
    mBarImgTween = bar::TweenFill(mBarIngRect.get(), scale, seconds);
    if (mBarImgTween) mBarImgTween->SetDelay(kTrailDelay);
}

void ProgressBarLayers::OnTweenUpdate(float fill) {
    mLayerCur = static_cast<int>(fill * static_cast<float>(mLayerTotal));
    // Rebuilds the whole value: a fill of 0.25 in layer 1 of size 100 gives 25 + 100 = 125.
    mCurrent = mLayerCur + LayerSize() * mLayerNum;
    WriteText();
}

void ProgressBarLayers::OnTweenComplete() {
    mBarTween.reset();
    if (mIsFullMotion) {
        mIsFullMotion = false;
        // The trailing bar started 0.03 s after the fill with the same length, so it is ended
        // here, before the jump to the other edge.
        bar::Finish(mBarImgTween);
        float legSeconds = 0;
        if (mIsBackMotion) {
            mLayerCur = mWaitTotal;
            bar::SetFill(mBarRect.get(), 1);
            // For the target 30 of 100 the fill runs from full, so this leg lasts 0.4 × 70 / 100 =
            // 0.28 s.
            legSeconds = mTime * static_cast<float>(mWaitTotal - mWaitCurrent) / static_cast<float>(mWaitTotal);
        } else {
            mLayerCur = 0;
            bar::SetFill(mBarRect.get(), 0);
            legSeconds = mTime * static_cast<float>(mWaitCurrent) / static_cast<float>(mWaitTotal);
        }
        // The computed time is the second leg's own length, not a full layer's again.
        SetLayerValue(mWaitCurrent, mWaitTotal, true, mIsBackMotion, false, mTime, &legSeconds);
        return;
    }
    // Settles the truncated count on the exact values. The trailing tween is left alone here to
    // run out its delay.
    mLayerCur = mWaitCurrent;
    mCurrent = mNeedCur;
    bar::SetFill(mBarRect.get(), bar::FillOf(mLayerCur, mLayerTotal));
    WriteText();
    if (mCompleteCB) mCompleteCB();
}

void ProgressBarLayers::WriteText() { mTextWriter.Write(showTxt.get(), mTxtType, mWord, mCurrent, mTotal, mCurrent); }

void ProgressBarLayers::OnDestroy() {
    bar::Stop(mBarTween);
    bar::Stop(mBarImgTween);
}

const engine::FieldTable<ProgressBarLayers>& ProgressBarLayers::Fields() {
    static const auto table = engine::FieldTable<ProgressBarLayers>()
                                  .Include(ProgressBarBase::Fields())
                                  .Reference("barIng", &ProgressBarLayers::barIng)
                                  .Value("BarColors", &ProgressBarLayers::BarColors);
    return table;
}

}  // namespace Qolibs
