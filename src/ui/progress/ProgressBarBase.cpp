#include "ui/progress/ProgressBarBase.h"

namespace Qolibs {

void ProgressBarBase::Layout(engine::RectTransform* fill, engine::RectTransform* trailing) {
    mBarRect = fill;
    engine::RectTransform* background = barBg ? &barBg->rectTransform() : nullptr;
    bar::AttachLeft(fill);
    bar::AttachLeft(trailing);
    bar::AttachLeft(background);
    const bar::Layout layout = bar::Measure(fill, background);
    mWidth = layout.width;
    mHeight = layout.height;
    mOffsetX = layout.offsetX;
    mOffsetY = layout.offsetY;
}

}  // namespace Qolibs
