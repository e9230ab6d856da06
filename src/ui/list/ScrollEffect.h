#pragma once
// A horizontal carousel over ready-made items inside a scroll view's content: every frame each
// item is scaled by its distance from the viewport's centre (minScale outside the scale region,
// maxScale at the centre), and a selection step moves the selected item to the centre with a
// local-move tween of the content and tells the script the selection (1-based). isCanCallBack is
// true while a re-centring move or a slide drag is under way; next and previous wait for it to
// clear. A viewport of width 0 leaves the scales; a selection without an item still calls back
// but moves nothing. Main thread only.
#include <functional>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class ScrollEffect final : public engine::MonoBehaviour,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
public:
    using Callback = std::function<void(int)>;

    float scaleRegion = 0.5f;
    bool isSlide = false;
    float minScale = 1;
    float maxScale = 1;
    engine::Weak<engine::RectTransform> Viewport;
    int selectIndex = 0;
    engine::Weak<engine::GameObject> LeftArrow;
    engine::Weak<engine::GameObject> RightArrow;
    engine::Weak<engine::RectTransform> content;
    bool isCanCallBack = false;
    bool isInit = true;
    std::vector<engine::Weak<engine::GameObject>> itemList;
    Callback mChangeCallFun;

    void setList(const std::vector<engine::GameObject*>& items, Callback callback);
    void SetLuaCall(Callback callback) { mChangeCallFun = std::move(callback); }
    void setSelectIndex(int index) { selectIndex = index; }
    int getSelectIndex() const { return selectIndex; }
    bool getIsCanCallBack() const { return !isCanCallBack; }
    void RunTweenHandler(float speed = 0.2f);
    void onRunTweenBySelectindex(int index, float speed = 0.2f);
    void onClickNextHandler();
    void onClickLastHandler();
    void OnClearAllItem() { itemList.clear(); }

    static const engine::FieldTable<ScrollEffect>& Fields();

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

protected:
    void Update() override;

private:
    void SelectionStep(float speed);
    void RefreshArrows();
    engine::GameObject* Item(int index) const;
    int Count() const { return static_cast<int>(itemList.size()); }
};

}  // namespace Qolibs
