#pragma once
// A vertical list whose items slide along a circular arc bulging to the right: dragged up or
// down, the item nearest the centre line is selected and, at the end of the drag, snapped onto
// it. Items are copies of the template under the content, named "Item_<index>", placed at
// y = (space + item height) * (selectIndex - index). Script callbacks hear the selection (at
// snaps and while dragging) and the two ends (once per drag each), with 0-based indices.
// Selections clamp to the selectable range and do nothing when it is empty; a drag or snap that
// needs an item that does not exist does nothing. Main thread only.
#include <functional>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/RectTransform.h"
#include "ui/list/ArcScrollItem.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class ArcScrollListView final : public engine::MonoBehaviour,
                                public engine::IBeginDragHandler,
                                public engine::IDragHandler,
                                public engine::IEndDragHandler {
public:
    using Callback = std::function<void(int)>;

    int dataCount = 0;
    float space = 0;
    float radius = 0;
    engine::Weak<engine::RectTransform> content;
    engine::Weak<engine::GameObject> itemTemplate;
    float factor = 0.001f;
    float tweenTime = 0.25f;
    engine::Vector2 circlePos;
    engine::Vector2 itemSize;
    engine::Vector2 lateDragPos;
    engine::Vector2 contentSize;
    bool canDrag = false;
    float curVerticalValue = 0;
    int selectIndex = -1;
    int maxSelectIndex = 0;
    bool isCanCallBottomDragEvent = true;
    bool isCanCallTopDragEvent = true;
    Callback selectEvent;
    Callback dragSelectEvent;
    Callback topDragEvent;
    Callback bottomDragEvent;
    std::vector<engine::Weak<ArcScrollItem>> itemList;

    void SetData(int count);
    int SelectIndex() const { return selectIndex; }
    void SetSelectIndex(int index);
    void SetMaxSelectIndex(int count);
    void deActive();
    float GetPos_X(float y) const;

    static const engine::FieldTable<ArcScrollListView>& Fields();

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void BuildItems();
    // The item at the index, when it exists.
    ArcScrollItem* Item(int index) const;
    bool AllItemsExist() const;
    float YOf(int index) const;
    // Every item moves so that the selected one reaches the centre line.
    void Snap(float selectedY);
    static void Call(const Callback& callback, int index);
};

}  // namespace Qolibs
