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
#include "engine/tween/Tweener.h"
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
    // The rectangle whose x scale is the fill.
    engine::Weak<engine::RectTransform> mBarRect;
    float mWidth = 0;
    float mHeight = 0;
    float mOffsetX = 0;
    float mOffsetY = 0;
    // Seconds for a full bar.
    float mTime = 0;
    std::function<void()> mCompleteCB;
    // What each frame of an animation reads to write the text lies last, together with the
    // writer's record and next to the derived bar's values, starting a cache line: a frame of
    // many animating bars waits on memory per line it touches, and these, with the plain bar's
    // values, fill two lines exactly (the type last, so that no padding splits them).
    alignas(64) engine::Weak<engine::Text> showTxt;
    std::string mWord;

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

    // The fill tween of `self` (this bar), calling its update step with each fill it sets and its
    // completion step at the end, while the bar lives. The update step runs as part of setting
    // the value rather than as the tween's update callback: it only counts and writes the text,
    // so it needs none of the guards a callback that may destroy things is given, and a bar would
    // pay them every frame it animates.
    // The tween is bound to the bar, so that its getter and setter never run once the bar is
    // gone, and targets the fill's rectangle, so that it is killed before it moves again once the
    // rectangle is gone (as a completion asked for checks too). That leaves the setter two plain
    // pointers, which std::function keeps inside itself: each frame reads them with the tween
    // rather than from a block of their own.
    template <auto Update, auto Complete, class Bar>
    std::shared_ptr<engine::Tween> Animate(Bar* self, engine::RectTransform* rect, float scale, float seconds) {
        if (rect == nullptr) return nullptr;
        auto tween = engine::Tweener<float>::To([rect] { return bar::FillScale(rect); },
                                                [self, rect](const float& fill) {
                                                    bar::SetFill(rect, fill);
                                                    (self->*Update)(fill);
                                                },
                                                scale, seconds, self);
        tween->SetTarget(rect);
        tween->OnComplete([owner = engine::Weak<Bar>(self)] {
            if (Bar* live = owner.get()) (live->*Complete)();
        });
        return tween;
    }

    // Among the last fields, see showTxt.
    bar::TextWriter mTextWriter;

public:
    // Last of the fields, see showTxt; the derived bar's values follow it.
    int mTxtType = 0;
};

}  // namespace Qolibs
