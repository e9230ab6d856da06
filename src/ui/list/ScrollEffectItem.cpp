/*
 * Passes a tap on to the carousel that holds the selection; the item itself only records and
 * applies the scale it is given.
 */
#include "ui/list/ScrollEffectItem.h"

#include "engine/assets/FieldTable.h"
#include "ui/list/ScrollEffect.h"

namespace Qolibs {

void ScrollEffectItem::RunTween(float scale) {
    curScale = scale;
    transform().SetLocalScale({scale, scale, scale});
}

void ScrollEffectItem::onClickTween() {
    // The carousel is held weakly, so a tap that comes after it has gone does nothing.
    ScrollEffect* list = listView.get();
    if (list == nullptr) return;
    list->selectIndex = curIndex;
    list->isCanCallBack = true;
    list->RunTweenHandler(0.2f);
}

const engine::FieldTable<ScrollEffectItem>& ScrollEffectItem::Fields() {
    static const auto table = engine::FieldTable<ScrollEffectItem>().Value("curScale", &ScrollEffectItem::curScale);
    return table;
}

}  // namespace Qolibs
