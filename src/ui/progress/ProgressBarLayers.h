#pragma once
// A bar of stacked layers of a fixed size: the fill shows the value within its layer and the fill
// colour tells the layer (BarColors, cycling). A change across layers runs the fill out to the
// edge in the starting layer's colour, jumps to the other edge and runs to the value in the
// colour of the layer reached; a trailing bar follows each leg 0.03 s later. Usable after
// InitData. Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "ui/progress/ProgressBarBase.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class ProgressBarLayers final : public ProgressBarBase {
public:
    static constexpr float kTrailDelay = 0.03f;

    engine::Weak<engine::Image> barIng;
    engine::Weak<engine::RectTransform> mBarIngRect;
    int mCurrent = -1;
    int mNeedCur = -1;
    int mTotal = 1;
    int mWaitCurrent = -1;
    int mWaitTotal = 1;
    bool mIsFullMotion = false;
    bool mIsBackMotion = false;
    std::shared_ptr<engine::Tween> mBarTween;
    std::shared_ptr<engine::Tween> mBarImgTween;
    // Green, blue, magenta, yellow, red: layer 0 takes the last, layer 1 the first, and so on.
    std::vector<engine::Color> BarColors{
        {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 0, 1, 1}, {1, 0.9215686f, 0.01568628f, 1}, {1, 0, 0, 1}};
    // The value within the layer, and the layer size as used for the fill.
    int mLayerCur = -1;
    int mLayerTotal = 1;
    // The layer size; a size below 1 counts as 1.
    int mLayerHp = 1;
    int mLayerNum = 0;

    void InitData(int txtType, std::function<void()> completeCB, int layerHp);
    int Current() const { return mCurrent; }
    int Total() const { return mTotal; }
    void SetValue(int current, int total, bool needMotion, float seconds);

    // 1..H is layer 0, H+1..2H layer 1, and 0 layer 0 too.
    int LayerOf(int value) const;
    void UpdateBarColor();

    static const engine::FieldTable<ProgressBarLayers>& Fields();

protected:
    void OnDestroy() override;
    void WriteText() override;

private:
    int LayerSize() const { return mLayerHp < 1 ? 1 : mLayerHp; }
    void InitView();
    // One leg within a layer; `legSeconds`, when given, is the leg's own length.
    void SetLayerValue(int value, int layerTotal, bool needMotion, bool backMotion, bool fullMotion, float seconds,
                       const float* legSeconds);
    void StartTweens(float scale, float seconds);
    void OnTweenUpdate(float fill);
    void OnTweenComplete();
};

}  // namespace Qolibs
