#pragma once
// What the bars have in common: the background, fill and text slots, the fill laid out along the
// left edge inside the background, the prefix word of the text, and the fill tween that reports
// its steps and its end to the bar while the bar lives. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/progress/BarCommon.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class ProgressBarBase : public engine::MonoBehaviour {
public:
    static constexpr float kDefaultSeconds = 0.4f;

    engine::Weak<engine::Image> barBg;
    engine::Weak<engine::Image> bar;
    engine::Weak<engine::Text> showTxt;
    // The rectangle whose x scale is the fill.
    engine::Weak<engine::RectTransform> mBarRect;
    int mTxtType = 0;
    std::string mWord;
    float mWidth = 0;
    float mHeight = 0;
    float mOffsetX = 0;
    float mOffsetY = 0;
    // Seconds for a full bar.
    float mTime = 0;
    std::function<void()> mCompleteCB;

    void SetWord(const std::string& word) {
        mWord = word;
        WriteText();
    }

    // The background, fill and text slots, references into the bar's tree.
    static const engine::FieldTable<ProgressBarBase>& Fields();

protected:
    // Attaches the fill, the trailing bar and the background to their parents' left edge and
    // measures the usable size.
    void Layout(engine::RectTransform* fill, engine::RectTransform* trailing);
    virtual void WriteText() = 0;

    bar::TextWriter mTextWriter;

    // The fill tween of `self` (this bar), calling its update step with each fill it sets and its
    // completion step at the end, while the bar lives. The update step runs as part of setting
    // the value rather than as the tween's update callback: it only counts and writes the text,
    // so it needs none of the guards a callback that may destroy things is given, and a bar would
    // pay them every frame it animates.
    template <class Bar>
    std::shared_ptr<engine::Tween> Animate(Bar* self, engine::RectTransform* rect, float scale, float seconds,
                                           void (Bar::*update)(float fill), void (Bar::*complete)()) {
        engine::Weak<Bar> owner(self);
        auto tween = bar::TweenFill(rect, scale, seconds, [owner, update](float fill) {
            if (Bar* live = owner.get()) (live->*update)(fill);
        });
        if (!tween) return nullptr;
        tween->OnComplete([owner, complete] {
            if (Bar* live = owner.get()) (live->*complete)();
        });
        return tween;
    }
};

}  // namespace Qolibs
