/*
 * Places a bar's fill, trailing bar and background and records the measured size and offsets; the
 * derived bars call Layout while initialising, before they set their first value.
 */
#include "ui/progress/ProgressBarBase.h"

#include "engine/assets/FieldTable.h"

namespace Qolibs {

void ProgressBarBase::Layout(engine::RectTransform* fill, engine::RectTransform* trailing) {
    mBarRect = fill;
    // A bar without a background passes null on to both AttachLeft and Measure.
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

const engine::FieldTable<ProgressBarBase>& ProgressBarBase::Fields() {
    static const auto table = engine::FieldTable<ProgressBarBase>()
                                  .Reference("barBg", &ProgressBarBase::barBg)
                                  .Reference("bar", &ProgressBarBase::bar)
                                  .Reference("showTxt", &ProgressBarBase::showTxt);
    return table;
}

}  // namespace Qolibs
