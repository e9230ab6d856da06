/*
 * Builds one item per data entry and turns pointer drags into a common shift of all items. OnDrag
 * only adds to curVerticalValue and picks the selection; Update applies the sum once a frame and
 * clears it. OnEndDrag and SetSelectIndex hand the remaining distance to the items' own tweens
 * through Snap. SetData and OnEnable both end in BuildItems, which reuses the items it already
 * has.
 */
#include "ui/list/ArcScrollListView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace Qolibs {

void ArcScrollListView::Call(const Callback& callback, int index) {
    if (callback) callback(index);
}

ArcScrollItem* ArcScrollListView::Item(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= itemList.size()) return nullptr;
    return itemList[static_cast<std::size_t>(index)].get();
}

bool ArcScrollListView::AllItemsExist() const {
    if (dataCount <= 0) return false;
    for (int i = 0; i < dataCount; ++i) {
        if (Item(i) == nullptr) return false;
    }
    return true;
}

float ArcScrollListView::YOf(int index) const { return Item(index)->transform().localPosition().y; }

float ArcScrollListView::GetPos_X(float y) const {
    // A radius of 0 also ends here, so the division below has no zero divisor.
    if (std::abs(y) >= radius) return 0;
    // With circlePos.x at -radius the arc touches x = 0 on the centre line: for radius 100, y = 60
    // gives -100 + 100 * 0.8 = -20.
    return circlePos.x + radius * std::cos(std::asin(y / radius));
}

void ArcScrollListView::OnEnable() {
    engine::GameObject* templateObject = itemTemplate.get();
    if (templateObject && templateObject->activeSelf()) templateObject->SetActive(false);
    circlePos = {-radius, 0};
    // Sizes are measured before BuildItems, which needs itemSize.y to space new items.
    if (templateObject) itemSize = engine::RectTransform::Of(*templateObject).rect().size();
    if (content) contentSize = content->rect().size();
    BuildItems();
}

void ArcScrollListView::SetData(int count) {
    dataCount = count;
    maxSelectIndex = count;
    BuildItems();
}

void ArcScrollListView::BuildItems() {
    // Items past the new count are only switched off and keep their slot, so a later, larger count
    // can show them again.
    for (std::size_t i = std::max(dataCount, 0); i < itemList.size(); ++i) {
        if (ArcScrollItem* item = itemList[i].get()) item->gameObject()->SetActive(false);
    }
    if (selectIndex == -1) selectIndex = dataCount / 2;
    for (int i = 0; i < dataCount; ++i) {
        ArcScrollItem* item = Item(i);
        if (item == nullptr) {
            engine::GameObject* made = engine::Object::Instantiate(itemTemplate.get(), content.get());
            if (made == nullptr) return;
            made->SetName("Item_" + std::to_string(i));
            item = made->AddComponent<ArcScrollItem>();
            item->SetListView(this);
            // Only a new item is placed; existing ones keep their height. With a step of 50 and
            // selectIndex 2, item 0 starts at 100 and item 4 at -100.
            item->PlaceAt((space + itemSize.y) * static_cast<float>(selectIndex - i));
            // A slot whose item is gone is refilled. Otherwise the ascending loop has filled every
            // lower slot, so appending lands on index i.
            if (static_cast<std::size_t>(i) < itemList.size()) itemList[static_cast<std::size_t>(i)] = item;
            else itemList.emplace_back(item);
        }
        if (!item->gameObject()->activeSelf()) item->gameObject()->SetActive(true);
    }
    Call(selectEvent, selectIndex);
}

void ArcScrollListView::SetSelectIndex(int index) {
    if (maxSelectIndex <= 0) return;
    const int chosen = std::clamp(index, 0, maxSelectIndex - 1);
    // Checked before selectIndex changes, so a missing item leaves the old selection in place.
    if (Item(chosen) == nullptr) return;
    selectIndex = chosen;
    Snap(YOf(chosen));
    Call(selectEvent, selectIndex);
}

void ArcScrollListView::SetMaxSelectIndex(int count) {
    // Narrows the selectable range to the first count items; a count above dataCount is ignored.
    if (count <= dataCount) maxSelectIndex = count;
}

void ArcScrollListView::deActive() {
    selectEvent = nullptr;
    dragSelectEvent = nullptr;
    topDragEvent = nullptr;
    bottomDragEvent = nullptr;
}

void ArcScrollListView::Snap(float selectedY) {
    if (selectedY == 0) return;
    for (const auto& item : itemList) {
        // One speed for all items keeps their spacing. A selectedY of 50 with tweenTime 0.25 moves
        // each by -50 at 200 units per second.
        if (item) item->RunTween(-selectedY, -selectedY / tweenTime);
    }
}

void ArcScrollListView::OnBeginDrag(engine::PointerEventData& eventData) { lateDragPos = eventData.position; }

void ArcScrollListView::OnDrag(engine::PointerEventData& eventData) {
    const int last = dataCount - 1;
    // YOf does not check for a missing item, so every index read below has to exist first.
    if (!AllItemsExist() || Item(maxSelectIndex - 1) == nullptr) return;
    const float d = eventData.position.y - lateDragPos.y;
    if (d < 0 && YOf(0) < 0) {
        if (topDragEvent && isCanCallTopDragEvent) {
            isCanCallTopDragEvent = false;
            topDragEvent(0);
        }
        return;
    }
    if (d > 0 && YOf(maxSelectIndex - 1) > 0) {
        if (bottomDragEvent && isCanCallBottomDragEvent) {
            isCanCallBottomDragEvent = false;
            bottomDragEvent(maxSelectIndex);
        }
        return;
    }
    if (d != 0) {
        // Several drag events may arrive before the next Update, so the movement is summed rather
        // than assigned.
        curVerticalValue += d * factor;
        // The first item never goes below, the last never above, half the content's height.
        if (d < 0) curVerticalValue = std::max(curVerticalValue, -contentSize.y * 0.5f - YOf(0));
        else curVerticalValue = std::min(curVerticalValue, contentSize.y * 0.5f - YOf(last));
        canDrag = true;
        lateDragPos = eventData.position;
    }
    // Half the distance between neighbours: a step of 50 gives the open window -25 to 25, which
    // holds at most one item. An item exactly on the edge does not count.
    const float half = (space + itemSize.y) * 0.5f;
    if (YOf(0) < -half) {
        selectIndex = 0;
    } else if (YOf(last) > half) {
        selectIndex = last;
    } else {
        for (int i = 0; i < dataCount; ++i) {
            const float y = YOf(i);
            if (y > -half && y < half) {
                selectIndex = i;
                break;
            }
        }
    }
    Call(dragSelectEvent, selectIndex);
}

void ArcScrollListView::Update() {
    if (!canDrag) return;
    for (const auto& item : itemList) {
        if (item) item->PlaceAt(item->transform().localPosition().y + curVerticalValue);
    }
    curVerticalValue = 0;
}

void ArcScrollListView::OnEndDrag(engine::PointerEventData& eventData) {
    canDrag = false;
    lateDragPos = {};
    if (Item(selectIndex) != nullptr) {
        Snap(YOf(selectIndex));
        Call(selectEvent, selectIndex);
    }
    // Both end callbacks are armed again here, which is what limits them to one call per drag.
    isCanCallBottomDragEvent = true;
    isCanCallTopDragEvent = true;
}

const engine::FieldTable<ArcScrollListView>& ArcScrollListView::Fields() {
    static const auto table = engine::FieldTable<ArcScrollListView>()
                                  .Value("space", &ArcScrollListView::space)
                                  .Value("radius", &ArcScrollListView::radius)
                                  .Reference("content", &ArcScrollListView::content)
                                  .Reference("itemTemplate", &ArcScrollListView::itemTemplate)
                                  .Value("factor", &ArcScrollListView::factor)
                                  .Value("tweenTime", &ArcScrollListView::tweenTime);
    return table;
}

}  // namespace Qolibs
