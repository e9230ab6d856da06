// The recycling scroller and its cells, the arc list, the carousel and nested scroll views, reached
// by the scripts by name under Qolibs; the components are found with GetComponent("<class name>").
#include <memory>
#include <string>
#include <vector>

#include "ui/list/ArcScrollListView.h"
#include "ui/list/ItemRender.h"
#include "ui/list/PenetrateScrollRect.h"
#include "ui/list/QoScroller.h"
#include "ui/list/ScrollEffect.h"
#include "ui/list/ScrollEffectItem.h"
#include "ui/lua/LuaMembers.h"
#include "ui/lua/wrap_ui.h"

namespace Qolibs {
namespace {

using namespace lua_members;

// Binds the recycling scroller, its cell renderer, the arc list, the carousel and the nested
// scroll view to Lua. RegisterScroller covers the scroller with the enum and padding type that go
// with it, RegisterSelectors covers the rest, and RegisterListsLua hands both over in one callback
// under qo_ui. Calls from a script arrive with a Ref, are forwarded to the component, and have
// their results wrapped again on the way out. Small values such as the padding travel as copies,
// while the scroller's onClick is handed out as a pointer to the live member.
void RegisterScroller() {
    auto& registry = engine::LuaRegistry::Instance();
    // The numbers are written out here and not taken from the C++ enumerators, so a change to the
    // values of ViewDirection has to be repeated in this list.
    registry.Enum<ViewDirection>("Qolibs.ViewDirection", {{"Horizontal", 0}, {"Vertical", 1}});
    // Scripts can construct this type with no arguments and then fill in the four sides, which is
    // how they build a value for m_padding from nothing.
    registry.Class<Vec4>("Qolibs.Vec4")
        .Constructor<>()
        .Property(
            "left", [](Vec4* v) { return v->left; }, [](Vec4* v, float f) { v->left = f; })
        .Property(
            "right", [](Vec4* v) { return v->right; }, [](Vec4* v, float f) { v->right = f; })
        .Property(
            "top", [](Vec4* v) { return v->top; }, [](Vec4* v, float f) { v->top = f; })
        .Property(
            "bottom", [](Vec4* v) { return v->bottom; }, [](Vec4* v, float f) { v->bottom = f; });

    using IR = Ref<ItemRender>;
    // mData and Data look alike but differ on writing: mData assigns the member and does nothing
    // else, while Data goes through SetData. mLuaRender has a getter only, so a script changes it
    // through SetLuaRender. OnInit, OnStart, Active, DeActive and OnDelete are forwarded as they
    // are called; the binding enforces no order among them.
    Component<ItemRender>("Qolibs.ItemRender", "ItemRender")
        .Property(
            "mData", [](IR* r) { return r->get()->mData; }, [](IR* r, engine::LuaValue v) { r->get()->mData = std::move(v); })
        .Property("mLuaRender", [](IR* r) { return r->get()->mLuaRender; })
        .Method("SetLuaRender", [](IR* r, engine::LuaTable t) { r->get()->SetLuaRender(std::move(t)); })
        .Method("GetLuaRender", [](IR* r) { return r->get()->GetLuaRender(); })
        .Method("OnInit", [](IR* r) { r->get()->OnInit(); })
        .Property(
            "Data", [](IR* r) { return r->get()->Data(); }, [](IR* r, engine::LuaValue v) { r->get()->SetData(v); })
        .Method("OnStart", [](IR* r) { r->get()->OnStart(); })
        .Method("Active", [](IR* r) { r->get()->Active(); })
        .Method("DeActive", [](IR* r) { r->get()->DeActive(); })
        .Method("OnDelete", [](IR* r) { r->get()->OnDelete(); });

    using S = Ref<QoScroller>;
    // The builder is kept in a variable because the helpers below take it as their first argument,
    // and the long chain after them continues on the same class.
    auto scroller = Component<QoScroller>("Qolibs.QoScroller", "QoScroller");
    ObjectField(scroller, "m_item", &QoScroller::m_item);
    VectorField(scroller, "m_gap", &QoScroller::m_gap);
    Field(scroller, "m_hLayout", &QoScroller::m_hLayout);
    Field(scroller, "m_isControlWidth", &QoScroller::m_isControlWidth);
    ObjectField(scroller, "LeftArrow", &QoScroller::LeftArrow);
    ObjectField(scroller, "RightArrow", &QoScroller::RightArrow);
    State(scroller, "mContentSize", &QoScroller::mContentSize);
    State(scroller, "mTotalScrollDistance", &QoScroller::mTotalScrollDistance);
    State(scroller, "mRowCount", &QoScroller::mRowCount);
    State(scroller, "mColumnCount", &QoScroller::mColumnCount);
    State(scroller, "mIsSizeEnough", &QoScroller::mIsSizeEnough);
    State(scroller, "mStartIndex", &QoScroller::mStartIndex);
    State(scroller, "mEndIndex", &QoScroller::mEndIndex);
    State(scroller, "mCurrentDir", &QoScroller::mCurrentDir);
    State(scroller, "mHasInited", &QoScroller::mHasInited);
    State(scroller, "mIsDisable", &QoScroller::mIsDisable);
    State(scroller, "mPoolKey", &QoScroller::mPoolKey);
    State(scroller, "mLateTime", &QoScroller::mLateTime);
    State(scroller, "mStopLayoutChange", &QoScroller::mStopLayoutChange);
    // Names registered more than once, such as SetItemIndex with one to four arguments after the
    // scroller, stand for the separate argument lists a script may use; a lambda has a fixed
    // parameter list, so a C++ default argument would not show through it. The view, item and
    // offset sizes have a getter only. DataProvider and ReplaceAllDataProvider both take a table
    // but lead to different methods. m_padding is read as a new Vec4, so setting left on the value
    // read changes just that copy: read it, change it, then assign it back.
    scroller.Property("mViewSize", [](S* r) { return V2(r->get()->mViewSize); })
        .Property("mItemSize", [](S* r) { return V2(r->get()->mItemSize); })
        .Property("mContentOffset", [](S* r) { return V2(r->get()->mContentOffset); })
        .Property("mTempVec", [](S* r) { return V2(r->get()->mTempVec); })
        .Property(
            "m_padding", [](S* r) { return std::make_unique<Vec4>(r->get()->m_padding); },
            [](S* r, Vec4* v) {
                // A null value leaves the padding as it was; zero padding needs an explicit Vec4
                // with its sides set to 0.
                if (v) r->get()->m_padding = *v;
            })
        .Property("onClick", [](S* r) { return &r->get()->onClick; })
        .Method("SetItemRender", [](S* r, engine::LuaTable cls) { r->get()->SetItemRender(std::move(cls)); })
        .Method("SetItemSceneObject", [](S* r, engine::LuaGameObject* item) { r->get()->SetItemSceneObject(Of(item)); })
        .Property(
            "DataProvider", [](S* r) { return r->get()->DataProvider(); },
            [](S* r, engine::LuaTable data) { r->get()->SetDataProvider(data); })
        .Method("ReplaceAllDataProvider", [](S* r, engine::LuaTable data) { r->get()->ReplaceAllDataProvider(data); })
        .Method("GetDataProvider", [](S* r) { return LuaList{r->get()->GetDataProvider()}; })
        .Property("Count", [](S* r) { return r->get()->Count(); })
        .Method("SetMoveCall",
                [](S* r, engine::LuaTable table, engine::LuaFunction call) { r->get()->SetMoveCall(std::move(table), std::move(call)); })
        .Method("SetItemIndex", [](S* r, int index) { r->get()->SetItemIndex(index); })
        .Method("SetItemIndex", [](S* r, int index, float x) { r->get()->SetItemIndex(index, x); })
        .Method("SetItemIndex", [](S* r, int index, float x, float y) { r->get()->SetItemIndex(index, x, y); })
        .Method("SetItemIndex", [](S* r, int index, float x, float y, float delay) { r->get()->SetItemIndex(index, x, y, delay); })
        .Method("ScrollToImmediately", [](S* r, int index) { r->get()->ScrollToImmediately(index); })
        .Method("JumpToTop", [](S* r) { r->get()->JumpToTop(); })
        .Method("JumpToBottom", [](S* r) { r->get()->JumpToBottom(); })
        .Method("JumpToLeft", [](S* r) { r->get()->JumpToLeft(); })
        .Method("JumpToRight", [](S* r) { r->get()->JumpToRight(); })
        .Method("JumpToPosition",
                [](S* r, engine::Vector2* p) {
                    // The method takes a vector and not a pointer, so a null position cannot be
                    // forwarded; the call then does nothing and the scroller stays where it is.
                    if (p) r->get()->JumpToPosition(*p);
                })
        .Method("JumpToPosition",
                [](S* r, engine::Vector2* p, float delay) {
                    // Same rule as the form without a delay: with no position the delay is dropped
                    // too, and no move is started.
                    if (p) r->get()->JumpToPosition(*p, delay);
                })
        .Method("StopTweenMove", [](S* r) { r->get()->StopTweenMove(); })
        .Method("IsInTop", [](S* r) { return r->get()->IsInTop(); })
        .Method("IsInBottom", [](S* r) { return r->get()->IsInBottom(); })
        .Method("IsInLeft", [](S* r) { return r->get()->IsInLeft(); })
        .Method("IsInRight", [](S* r) { return r->get()->IsInRight(); })
        .Method("GetItemList", [](S* r) { return r->get()->GetItemList(); })
        .Method("GetItemByIndex", [](S* r, int index) { return ObjectOf(r->get()->GetItemByIndex(index)); })
        .Method("GetItemLuaClsByIndex", [](S* r, int index) { return r->get()->GetItemLuaClsByIndex(index); })
        .Method("SetLuaDataByIndex", [](S* r, int index, engine::LuaValue data) { return r->get()->SetLuaDataByIndex(index, data); })
        .Method("GetLuaDataByIndex", [](S* r, int index) { return r->get()->GetLuaDataByIndex(index); })
        .Method("GetItemListCount", [](S* r) { return r->get()->GetItemListCount(); })
        .Method("RealCol", [](S* r) { return r->get()->RealCol(); })
        .Method("GetContent", [](S* r) { return RectOf(r->get()->GetContent()); })
        .Method("ResetItem", [](S* r) { r->get()->ResetItem(); })
        .Method("ItemActive", [](S* r) { r->get()->ItemActive(); })
        .Method("ItemDeActive", [](S* r) { r->get()->ItemDeActive(); })
        .Method("CleanAllItem", [](S* r) { r->get()->CleanAllItem(); })
        .Method("CleanAllItem", [](S* r, bool isDestory) { r->get()->CleanAllItem(isDestory); })
        .Method("StopLayoutChange", [](S* r) { r->get()->StopLayoutChange(); })
        .Method("SetMask", [](S* r) { r->get()->SetMask(); })
        .Method("OnItemCreateAtIndex", [](S* r, int index) { r->get()->OnItemCreateAtIndex(index); })
        .Method("OnValueChanged",
                [](S* r, engine::Vector2* p) {
                    // A null position skips the notification altogether, unlike OnPointerClick
                    // below, which still goes ahead with a default event.
                    if (p) r->get()->OnValueChanged(*p);
                })
        .Method("OnPointerClick", [](S* r, engine::PointerEventData* d) {
            engine::PointerEventData fresh;
            // When the script does pass an event, the handler works on that same object, so
            // changes it makes are visible to the caller. The default one lives on this lambda's
            // stack and is gone once the call returns.
            r->get()->OnPointerClick(d != nullptr ? *d : fresh);
        });
}


// Covers the two lists that revolve around a selected index, their item components, and the nested
// scroll view. A list is registered before its item here, and the items refer back to their list
// through a property that wraps it in a Ref.
void RegisterSelectors() {
    using AL = Ref<ArcScrollListView>;
    using AI = Ref<ArcScrollItem>;
    auto arc = Component<ArcScrollListView>("Qolibs.ArcScrollListView", "ArcScrollListView");
    Field(arc, "dataCount", &ArcScrollListView::dataCount);
    Field(arc, "space", &ArcScrollListView::space);
    Field(arc, "radius", &ArcScrollListView::radius);
    RectField(arc, "content", &ArcScrollListView::content);
    ObjectField(arc, "itemTemplate", &ArcScrollListView::itemTemplate);
    Field(arc, "factor", &ArcScrollListView::factor);
    Field(arc, "tweenTime", &ArcScrollListView::tweenTime);
    VectorField(arc, "circlePos", &ArcScrollListView::circlePos);
    VectorField(arc, "itemSize", &ArcScrollListView::itemSize);
    VectorField(arc, "lateDragPos", &ArcScrollListView::lateDragPos);
    VectorField(arc, "contentSize", &ArcScrollListView::contentSize);
    Field(arc, "canDrag", &ArcScrollListView::canDrag);
    Field(arc, "curVerticalValue", &ArcScrollListView::curVerticalValue);
    // Mind the case of the first letter: selectIndex is the bare member, SelectIndex further down
    // is the property with a setter method. Writing selectIndex = 3 stores 3 and no more, while
    // SelectIndex = 3 calls SetSelectIndex(3).
    Field(arc, "selectIndex", &ArcScrollListView::selectIndex);
    // The same pairing applies here: MaxSelectIndex reads this very member but writes it by way of
    // SetMaxSelectIndex.
    Field(arc, "maxSelectIndex", &ArcScrollListView::maxSelectIndex);
    Field(arc, "isCanCallBottomDragEvent", &ArcScrollListView::isCanCallBottomDragEvent);
    Field(arc, "isCanCallTopDragEvent", &ArcScrollListView::isCanCallTopDragEvent);
    // For these four callbacks the script name starts with a capital and the C++ member does not,
    // so renaming the member must leave the string alone or scripts lose the callback.
    CallbackField(arc, "SelectEvent", &ArcScrollListView::selectEvent);
    CallbackField(arc, "DragSelectEvent", &ArcScrollListView::dragSelectEvent);
    CallbackField(arc, "TopDragEvent", &ArcScrollListView::topDragEvent);
    CallbackField(arc, "BottomDragEvent", &ArcScrollListView::bottomDragEvent);
    // The arc list, the carousel and the nested scroll view share this helper, so a change to it
    // reaches the script interface of all three.
    DragMembers(arc);
    // SelectIndex and MaxSelectIndex route writes through the component's setters, which is the
    // reason they exist beside the bare fields above. itemList has a getter only and is converted
    // by ObjectsOf into a form scripts can hold.
    arc.Method("SetData", [](AL* r, int count) { r->get()->SetData(count); })
        .Property(
            "SelectIndex", [](AL* r) { return r->get()->SelectIndex(); }, [](AL* r, int index) { r->get()->SetSelectIndex(index); })
        .Property(
            "MaxSelectIndex", [](AL* r) { return r->get()->maxSelectIndex; },
            [](AL* r, int count) { r->get()->SetMaxSelectIndex(count); })
        .Method("deActive", [](AL* r) { r->get()->deActive(); })
        .Method("GetPos_X", [](AL* r, float y) { return r->get()->GetPos_X(y); })
        .Property("itemList", [](AL* r) { return ObjectsOf(r->get()->itemList); });
    auto item = Component<ArcScrollItem>("Qolibs.ArcScrollItem", "ArcScrollItem");
    Field(item, "tweenSpeed", &ArcScrollItem::tweenSpeed);
    Field(item, "tween_PosY", &ArcScrollItem::tween_PosY);
    Field(item, "playTween", &ArcScrollItem::playTween);
    // Reading ListView builds a new wrapper around the list at each access, or gives null while
    // the item has no list. Writing goes through SetListView, and a null wrapper is passed on as a
    // null list, which detaches the item.
    item.Property(
            "ListView", [](AI* r) { return r->get()->listView ? std::make_unique<AL>(r->get()->listView.get()) : nullptr; },
            [](AI* r, AL* list) { r->get()->SetListView(list ? list->get() : nullptr); })
        .Method("RunTween", [](AI* r, float offset, float speed) { r->get()->RunTween(offset, speed); });

    using SE = Ref<ScrollEffect>;
    using SI = Ref<ScrollEffectItem>;
    auto carousel = Component<ScrollEffect>("Qolibs.ScrollEffect", "ScrollEffect");
    Field(carousel, "scaleRegion", &ScrollEffect::scaleRegion);
    Field(carousel, "isSlide", &ScrollEffect::isSlide);
    Field(carousel, "minScale", &ScrollEffect::minScale);
    Field(carousel, "maxScale", &ScrollEffect::maxScale);
    RectField(carousel, "Viewport", &ScrollEffect::Viewport);
    // Writing this member skips setSelectIndex, which is exposed separately below; a script that
    // wants the component's own handling of a selection has to call the method.
    Field(carousel, "selectIndex", &ScrollEffect::selectIndex);
    ObjectField(carousel, "LeftArrow", &ScrollEffect::LeftArrow);
    ObjectField(carousel, "RightArrow", &ScrollEffect::RightArrow);
    RectField(carousel, "content", &ScrollEffect::content);
    // This bare flag can also be read through getIsCanCallBack; the method is the one to use where
    // the component's own answer is wanted, since the field simply gives the stored value.
    Field(carousel, "isCanCallBack", &ScrollEffect::isCanCallBack);
    Field(carousel, "isInit", &ScrollEffect::isInit);
    CallbackField(carousel, "mChangeCallFun", &ScrollEffect::mChangeCallFun);
    DragMembers(carousel);
    // setList and SetLuaCall accept a table after the callback and ignore it: the parameter has no
    // name and is not passed on. The callback receives just an int, so a script that needs its own
    // object inside must capture it in the function. RunTweenHandler and onRunTweenBySelectindex
    // exist with and without a speed, and the shorter form leaves the speed to the component.
    carousel.Property("itemList", [](SE* r) { return ObjectsOf(r->get()->itemList); })
        .Method("setList",
                [](SE* r, std::vector<engine::LuaGameObject*> items, std::function<void(int)> call, engine::LuaTable) {
                    // Scripts hold game objects in wrappers while setList wants plain pointers, so
                    // the list is rebuilt before the call.
                    std::vector<engine::GameObject*> objects;
                    // One entry is added per wrapper and in the same order, so a position in the
                    // script's list means the same position in the carousel's input. With three
                    // items, the second wrapper ends up at objects[1].
                    for (engine::LuaGameObject* item : items) objects.push_back(Of(item));
                    // The callback is moved because this lambda owns its copy and has no further
                    // use for it; the vector of pointers is a local that ends with the call.
                    r->get()->setList(objects, std::move(call));
                })
        .Method("SetLuaCall", [](SE* r, std::function<void(int)> call, engine::LuaTable) { r->get()->SetLuaCall(std::move(call)); })
        .Method("setSelectIndex", [](SE* r, int index) { r->get()->setSelectIndex(index); })
        .Method("getSelectIndex", [](SE* r) { return r->get()->getSelectIndex(); })
        .Method("getIsCanCallBack", [](SE* r) { return r->get()->getIsCanCallBack(); })
        .Method("RunTweenHandler", [](SE* r) { r->get()->RunTweenHandler(); })
        .Method("RunTweenHandler", [](SE* r, float speed) { r->get()->RunTweenHandler(speed); })
        .Method("onRunTweenBySelectindex", [](SE* r, int index) { r->get()->onRunTweenBySelectindex(index); })
        .Method("onRunTweenBySelectindex", [](SE* r, int index, float speed) { r->get()->onRunTweenBySelectindex(index, speed); })
        .Method("onClickNextHandler", [](SE* r) { r->get()->onClickNextHandler(); })
        .Method("onClickLastHandler", [](SE* r) { r->get()->onClickLastHandler(); })
        .Method("OnClearAllItem", [](SE* r) { r->get()->OnClearAllItem(); });
    auto effectItem = Component<ScrollEffectItem>("Qolibs.ScrollEffectItem", "ScrollEffectItem");
    Field(effectItem, "curScale", &ScrollEffectItem::curScale);
    // The link back to the carousel is offered in two forms: setListView as a method that also
    // takes null, and ListView as a property with a getter only. The getter wraps the carousel
    // anew at each read and gives null when there is none.
    effectItem.Method("RunTween", [](SI* r, float scale) { r->get()->RunTween(scale); })
        .Method("onClickTween", [](SI* r) { r->get()->onClickTween(); })
        .Method("setCurIndex", [](SI* r, int index) { r->get()->setCurIndex(index); })
        .Method("getCurIndex", [](SI* r) { return r->get()->getCurIndex(); })
        .Method("setListView", [](SI* r, SE* list) { r->get()->setListView(list ? list->get() : nullptr); })
        .Property("ListView", [](SI* r) { return r->get()->ListView() ? std::make_unique<SE>(r->get()->ListView()) : nullptr; });

    // This class adds no members of its own to the script side; what a script can reach beyond the
    // common component members comes from DragMembers.
    auto nested = Component<PenetrateScrollRect>("Qolibs.PenetrateScrollRect", "PenetrateScrollRect");
    DragMembers(nested);
}

}  // namespace

void RegisterListsLua() {
    // Has to come before the OnDemand call, since it is the object's lifetime that puts the call
    // inside the module scope.
    const engine::LuaModuleScope scope("qo_ui");
    // Both functions fetch the registry on their own and share no locals, so the callback needs no
    // captures and a new list type can be added as one more call.
    engine::LuaRegistry::Instance().OnDemand([] {
        RegisterScroller();
        RegisterSelectors();
    });
}

}  // namespace Qolibs
