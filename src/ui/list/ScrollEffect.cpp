/*
 * Drives a carousel from three sides: a per-frame pass that turns each item's distance into a
 * scale, the next and previous buttons, and the drag events. Selection changes made by the
 * buttons, a script's indexed call, the first usable frame and the end of a slide drag all meet in
 * SelectionStep, which raises the busy flag, reports the selection and starts the centring tween.
 * The tween's end lowers the flag again. setList must supply items before the frame pass does
 * anything.
 */
#include "ui/list/ScrollEffect.h"

#include <cmath>

#include "engine/assets/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "ui/list/ScrollEffectItem.h"

namespace Qolibs {

// Gives null both for an index outside the list and for an item destroyed since setList, so
// callers need one check.
engine::GameObject* ScrollEffect::Item(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return itemList[static_cast<std::size_t>(index)].get();
}

void ScrollEffect::setList(const std::vector<engine::GameObject*>& items, Callback callback) {
    itemList.assign(items.begin(), items.end());
    for (int i = 0; i < Count(); ++i) {
        engine::GameObject* item = Item(i);
        // A null entry keeps its slot, so later items still get their own list position as index.
        if (item == nullptr) continue;
        item->transform().SetLocalScale({minScale, minScale, minScale});
        auto* effect = item->GetComponent<ScrollEffectItem>();
        if (effect == nullptr) effect = item->AddComponent<ScrollEffectItem>();
        if (effect == nullptr) continue;
        effect->setListView(this);
        effect->setCurIndex(i);
    }
    // selectIndex and isInit stay as they were, so a second list neither resets the selection nor
    // recentres by itself.
    mChangeCallFun = std::move(callback);
}

void ScrollEffect::Update() {
    if (itemList.empty() || !Viewport || !content) return;
    const float width = Viewport->rect().width;
    if (!(width > 0)) return;
    const float half = width * 0.5f;
    const float c = scaleRegion * 0.5f * width * 0.5f;
    const float b = (scaleRegion * 0.5f + 1) * width * 0.5f;
    const float contentX = std::abs(content->anchoredPosition().x);
    for (const auto& object : itemList) {
        engine::GameObject* item = object.get();
        if (item == nullptr) continue;
        const float d = std::abs(engine::RectTransform::Of(*item).anchoredPosition().x - contentX);
        float scale = minScale;
        // With width 400 and scaleRegion 0.5, half is 200, c is 50 and b is 250. The scale rises
        // from minScale at d = 50 to maxScale at 200, then falls back to minScale at 250; both
        // branches meet at half.
        if (c <= d && d <= b) {
            scale = d <= half ? minScale + (maxScale - minScale) * std::abs((d - c) / (half - c))
                              : minScale + (b - d) / c * (maxScale - minScale);
            RefreshArrows();
        }
        if (auto* effect = item->GetComponent<ScrollEffectItem>()) effect->RunTween(scale);
    }
    // The early returns above leave isInit set, so the first centring waits for items and a
    // viewport with width.
    if (isInit) {
        SelectionStep(0.01f);
        isInit = false;
    }
}

void ScrollEffect::RefreshArrows() {
    if (!LeftArrow || !RightArrow) return;
    LeftArrow->SetActive(selectIndex > 0);
    RightArrow->SetActive(selectIndex + 1 < Count());
}

void ScrollEffect::SelectionStep(float speed) {
    isCanCallBack = true;
    RefreshArrows();
    // The callback runs before the tween reads selectIndex, so a selection it sets is the one that
    // gets centred.
    if (mChangeCallFun) mChangeCallFun(selectIndex + 1);
    RunTweenHandler(speed);
}

void ScrollEffect::RunTweenHandler(float speed) {
    // Does nothing unless the flag is already up, which SelectionStep sees to.
    if (!isCanCallBack) return;
    engine::GameObject* selected = Item(selectIndex);
    if (selected == nullptr || !content || !Viewport) {
        // Nothing to centre: the carousel is idle again.
        isCanCallBack = false;
        return;
    }
    const float p = engine::RectTransform::Of(*selected).anchoredPosition().x;
    const float width = Viewport->rect().width;
    // The tween can outlive this component, so its callbacks hold a weak reference.
    engine::Weak<ScrollEffect> self(this);
    const auto idle = [self] {
        if (ScrollEffect* effect = self.get()) effect->isCanCallBack = false;
    };
    // An item at x 500 in a viewport 400 wide puts the content at 200 - 500 = -300.
    auto tween = engine::TransformTweens::LocalMove(content.get(), {width * 0.5f - p, 0, 0}, speed);
    tween->OnComplete(idle);
    // A killed tween must also lower the flag, or the buttons would stay blocked.
    tween->OnKill(idle);
}

// Unlike the buttons, this neither checks the range nor waits for a running move.
void ScrollEffect::onRunTweenBySelectindex(int index, float speed) {
    selectIndex = index;
    SelectionStep(speed);
}

void ScrollEffect::onClickNextHandler() {
    if (selectIndex + 1 >= Count() || isCanCallBack) return;
    ++selectIndex;
    SelectionStep(0.2f);
}

void ScrollEffect::onClickLastHandler() {
    if (selectIndex <= 0 || isCanCallBack) return;
    --selectIndex;
    SelectionStep(0.2f);
}

void ScrollEffect::OnBeginDrag(engine::PointerEventData& eventData) {
    if (content) {
        if (auto* fitter = content->gameObject()->GetComponent<engine::ContentSizeFitter>()) fitter->SetEnabled(false);
    }
    isCanCallBack = false;
}

void ScrollEffect::OnDrag(engine::PointerEventData& eventData) {
    if (isSlide) isCanCallBack = true;
}

void ScrollEffect::OnEndDrag(engine::PointerEventData& eventData) {
    // Dragging leaves selectIndex alone, so release returns to the item selected before.
    if (isSlide) SelectionStep(0.2f);
}

const engine::FieldTable<ScrollEffect>& ScrollEffect::Fields() {
    static const auto table = engine::FieldTable<ScrollEffect>()
                                  .Value("scaleRegion", &ScrollEffect::scaleRegion)
                                  .Value("isSlide", &ScrollEffect::isSlide)
                                  .Value("minScale", &ScrollEffect::minScale)
                                  .Value("maxScale", &ScrollEffect::maxScale)
                                  .Reference("Viewport", &ScrollEffect::Viewport)
                                  .Reference("LeftArrow", &ScrollEffect::LeftArrow)
                                  .Reference("RightArrow", &ScrollEffect::RightArrow)
                                  .Reference("content", &ScrollEffect::content);
    return table;
}

}  // namespace Qolibs
