// The list widgets, keyword tips, connector lines and the story word check, reached by the
// scripts by name under Qolibs; components are found with GetComponent("<class name>").
#include <memory>
#include <mutex>
#include <string>

#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaOwnedCopy.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/LuaValue.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/lua/LuaUIEvent.h"
#include "core/text/Utf8.h"
#include "ui/DFAUtil.h"
#include "ui/list/ArcScrollListView.h"
#include "ui/list/ItemRender.h"
#include "ui/list/PenetrateScrollRect.h"
#include "ui/list/ScrollEffect.h"
#include "ui/list/ScrollEffectItem.h"
#include "ui/decor/TextToolsComponent.h"
#include "ui/decor/UIDrawLineComponent.h"
#include "ui/list/QoScroller.h"
#include "ui/lua/wrap_ui.h"

namespace Qolibs {
namespace {

// Values read by the scripts as one array (a plain LuaArgs result would be several results).
struct LuaList {
    engine::LuaArgs values;
};

// Keyed entries in registration order, read by the scripts as a table key -> value.
template <class V>
struct LuaPairs {
    std::vector<std::pair<std::string, V>> entries;
};

// The word trie as the scripts read it: nested tables keyed by one-character strings, with
// "IsEnd" 1 where a word ends; nil before it is built.
struct LuaTrie {
    const DFAUtil::Node* node;
};

}  // namespace
}  // namespace Qolibs

template <class V>
struct engine::LuaStack<Qolibs::LuaPairs<V>> {
    static void Push(lua_State* L, const Qolibs::LuaPairs<V>& pairs) {
        lua_createtable(L, 0, static_cast<int>(pairs.entries.size()));
        for (const auto& [key, value] : pairs.entries) {
            engine::LuaPush(L, value);
            lua_setfield(L, -2, key.c_str());
        }
    }
};

template <>
struct engine::LuaStack<Qolibs::LuaList> {
    static void Push(lua_State* L, const Qolibs::LuaList& list) {
        lua_createtable(L, static_cast<int>(list.values.size()), 0);
        lua_Integer i = 0;
        for (const engine::LuaValue& value : list.values) {
            engine::LuaPush(L, value);
            lua_rawseti(L, -2, ++i);
        }
    }
};

template <>
struct engine::LuaStack<Qolibs::LuaTrie> {
    static void Push(lua_State* L, const Qolibs::LuaTrie& trie) {
        if (trie.node == nullptr) {
            lua_pushnil(L);
            return;
        }
        lua_createtable(L, 0, static_cast<int>(trie.node->children.size()) + 1);
        for (const auto& [unit, child] : trie.node->children) {
            Push(L, {child.get()});
            lua_setfield(L, -2, Qolibs::FromUtf16(std::u16string(1, unit)).c_str());
        }
        lua_pushinteger(L, trie.node->IsEnd);
        lua_setfield(L, -2, "IsEnd");
    }
};

namespace Qolibs {
namespace {

template <class T>
using Ref = engine::LuaComponentRef<T>;

template <class T>
bool Alive(const Ref<T>* ref) {
    return ref->IsAlive();
}

std::unique_ptr<engine::LuaGameObject> ObjectOf(engine::GameObject* object) {
    return object != nullptr ? std::make_unique<engine::LuaGameObject>(object) : nullptr;
}
engine::GameObject* Of(engine::LuaGameObject* object) { return object != nullptr ? object->get() : nullptr; }
std::unique_ptr<engine::Vector2> V2(const engine::Vector2& v) { return std::make_unique<engine::Vector2>(v); }

engine::LuaFoundComponent RectOf(engine::RectTransform* rect) {
    return {engine::LuaComponentTypes::Find("RectTransform"), rect};
}

// A script-writable field of a component, by member pointer.
template <class T, class V>
void Field(engine::LuaClassBuilder<Ref<T>>& builder, const char* name, V T::*field) {
    builder.Property(
        name, [field](Ref<T>* r) { return r->get()->*field; }, [field](Ref<T>* r, V v) { r->get()->*field = v; });
}
// A read-only run-time field.
template <class T, class V>
void State(engine::LuaClassBuilder<Ref<T>>& builder, const char* name, V T::*field) {
    builder.Property(name, [field](Ref<T>* r) { return r->get()->*field; });
}
template <class T>
void VectorField(engine::LuaClassBuilder<Ref<T>>& builder, const char* name, engine::Vector2 T::*field) {
    builder.Property(
        name, [field](Ref<T>* r) { return V2(r->get()->*field); },
        [field](Ref<T>* r, engine::Vector2* v) {
            if (v) r->get()->*field = *v;
        });
}
template <class T>
void ObjectField(engine::LuaClassBuilder<Ref<T>>& builder, const char* name, engine::Weak<engine::GameObject> T::*field) {
    builder.Property(
        name, [field](Ref<T>* r) { return ObjectOf((r->get()->*field).get()); },
        [field](Ref<T>* r, engine::LuaGameObject* object) { r->get()->*field = Of(object); });
}

template <class T>
engine::LuaClassBuilder<Ref<T>> Component(const char* name, const char* typeName) {
    auto builder = engine::LuaRegistry::Instance().Class<Ref<T>>(name);
    builder.Alive(&Alive<T>).Property("gameObject", [](Ref<T>* r) { return ObjectOf(r->get()->gameObject()); });
    engine::LuaComponentTypes::Add<T>(typeName);
    return builder;
}

void RegisterScroller() {
    auto& registry = engine::LuaRegistry::Instance();
    registry.Enum<ViewDirection>("Qolibs.ViewDirection", {{"Horizontal", 0}, {"Vertical", 1}});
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
    scroller.Property("mViewSize", [](S* r) { return V2(r->get()->mViewSize); })
        .Property("mItemSize", [](S* r) { return V2(r->get()->mItemSize); })
        .Property("mContentOffset", [](S* r) { return V2(r->get()->mContentOffset); })
        .Property("mTempVec", [](S* r) { return V2(r->get()->mTempVec); })
        .Property(
            "m_padding", [](S* r) { return std::make_unique<Vec4>(r->get()->m_padding); },
            [](S* r, Vec4* v) {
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
                    if (p) r->get()->JumpToPosition(*p);
                })
        .Method("JumpToPosition",
                [](S* r, engine::Vector2* p, float delay) {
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
                    if (p) r->get()->OnValueChanged(*p);
                })
        .Method("OnPointerClick", [](S* r, engine::PointerEventData* d) {
            engine::PointerEventData fresh;
            r->get()->OnPointerClick(d != nullptr ? *d : fresh);
        });
}

// A script's transform: a transform, a rectangle or a scene object standing for its transform.
engine::Transform* TransformOf(const engine::LuaValue& value) {
    const auto* ref = std::get_if<engine::LuaRef>(&value);
    if (ref == nullptr) return nullptr;
    if (const auto* plain = ref->As<Ref<engine::Transform>>()) return plain->get();
    if (const auto* rect = ref->As<Ref<engine::RectTransform>>()) return rect->get();
    if (const auto* object = ref->As<engine::LuaGameObject>(); object && object->get()) return &object->get()->transform();
    return nullptr;
}

template <class T>
std::vector<engine::LuaOwnedCopy<engine::LuaGameObject>> ObjectsOf(const std::vector<engine::Weak<T>>& objects) {
    std::vector<engine::LuaOwnedCopy<engine::LuaGameObject>> copies;
    for (const auto& object : objects) {
        if (object) copies.push_back({engine::LuaGameObject(object->gameObject())});
    }
    return copies;
}
template <>
std::vector<engine::LuaOwnedCopy<engine::LuaGameObject>> ObjectsOf(const std::vector<engine::Weak<engine::GameObject>>& objects) {
    std::vector<engine::LuaOwnedCopy<engine::LuaGameObject>> copies;
    for (const auto& object : objects) {
        if (object) copies.push_back({engine::LuaGameObject(object.get())});
    }
    return copies;
}

template <class T>
void RectField(engine::LuaClassBuilder<Ref<T>>& builder, const char* name, engine::Weak<engine::RectTransform> T::*field) {
    builder.Property(
        name, [field](Ref<T>* r) { return RectOf((r->get()->*field).get()); },
        [field](Ref<T>* r, Ref<engine::RectTransform>* rect) { r->get()->*field = rect ? rect->get() : nullptr; });
}
template <class T>
void CallbackField(engine::LuaClassBuilder<Ref<T>>& builder, const char* name, std::function<void(int)> T::*field) {
    builder.Property(
        name,
        [field](Ref<T>* r) -> std::optional<engine::LuaFunction> {
            const auto* script = (r->get()->*field).template target<engine::LuaCallback<void(int)>>();
            if (script == nullptr) return std::nullopt;
            return script->Function();
        },
        [field](Ref<T>* r, std::function<void(int)> call) { r->get()->*field = std::move(call); });
}
// A pointer event from the script, or a fresh one when it passes none.
template <class F>
void WithEvent(engine::PointerEventData* data, F step) {
    engine::PointerEventData fresh;
    step(data != nullptr ? *data : fresh);
}
template <class T>
void DragMembers(engine::LuaClassBuilder<Ref<T>>& builder) {
    builder
        .Method("OnBeginDrag",
                [](Ref<T>* r, engine::PointerEventData* d) { WithEvent(d, [r](auto& e) { r->get()->OnBeginDrag(e); }); })
        .Method("OnDrag", [](Ref<T>* r, engine::PointerEventData* d) { WithEvent(d, [r](auto& e) { r->get()->OnDrag(e); }); })
        .Method("OnEndDrag",
                [](Ref<T>* r, engine::PointerEventData* d) { WithEvent(d, [r](auto& e) { r->get()->OnEndDrag(e); }); });
}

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
    Field(arc, "selectIndex", &ArcScrollListView::selectIndex);
    Field(arc, "maxSelectIndex", &ArcScrollListView::maxSelectIndex);
    Field(arc, "isCanCallBottomDragEvent", &ArcScrollListView::isCanCallBottomDragEvent);
    Field(arc, "isCanCallTopDragEvent", &ArcScrollListView::isCanCallTopDragEvent);
    CallbackField(arc, "SelectEvent", &ArcScrollListView::selectEvent);
    CallbackField(arc, "DragSelectEvent", &ArcScrollListView::dragSelectEvent);
    CallbackField(arc, "TopDragEvent", &ArcScrollListView::topDragEvent);
    CallbackField(arc, "BottomDragEvent", &ArcScrollListView::bottomDragEvent);
    DragMembers(arc);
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
    Field(carousel, "selectIndex", &ScrollEffect::selectIndex);
    ObjectField(carousel, "LeftArrow", &ScrollEffect::LeftArrow);
    ObjectField(carousel, "RightArrow", &ScrollEffect::RightArrow);
    RectField(carousel, "content", &ScrollEffect::content);
    Field(carousel, "isCanCallBack", &ScrollEffect::isCanCallBack);
    Field(carousel, "isInit", &ScrollEffect::isInit);
    CallbackField(carousel, "mChangeCallFun", &ScrollEffect::mChangeCallFun);
    DragMembers(carousel);
    carousel.Property("itemList", [](SE* r) { return ObjectsOf(r->get()->itemList); })
        .Method("setList",
                [](SE* r, std::vector<engine::LuaGameObject*> items, std::function<void(int)> call, engine::LuaTable) {
                    std::vector<engine::GameObject*> objects;
                    for (engine::LuaGameObject* item : items) objects.push_back(Of(item));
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
    effectItem.Method("RunTween", [](SI* r, float scale) { r->get()->RunTween(scale); })
        .Method("onClickTween", [](SI* r) { r->get()->onClickTween(); })
        .Method("setCurIndex", [](SI* r, int index) { r->get()->setCurIndex(index); })
        .Method("getCurIndex", [](SI* r) { return r->get()->getCurIndex(); })
        .Method("setListView", [](SI* r, SE* list) { r->get()->setListView(list ? list->get() : nullptr); })
        .Property("ListView", [](SI* r) { return r->get()->ListView() ? std::make_unique<SE>(r->get()->ListView()) : nullptr; });

    auto nested = Component<PenetrateScrollRect>("Qolibs.PenetrateScrollRect", "PenetrateScrollRect");
    DragMembers(nested);
}

void RegisterTipsAndLines() {
    engine::RegisterLuaUIEvent<std::string, std::string, int>("Qolibs.CreateTextObjectDelegate");
    using TT = Ref<TextToolsComponent>;
    auto tools = Component<TextToolsComponent>("Qolibs.TextToolsComponent", "TextToolsComponent");
    ObjectField(tools, "TipsText", &TextToolsComponent::TipsText);
    tools
        .Property(
            "DefText",
            [](TT* r) { return r->get()->DefText ? std::make_unique<Ref<engine::Text>>(r->get()->DefText.get()) : nullptr; },
            [](TT* r, Ref<engine::Text>* text) { r->get()->DefText = text ? text->get() : nullptr; })
        .Property("repDic", [](TT* r) { return LuaPairs<std::string>{r->get()->repDic}; })
        .Property("lastIndexDic", [](TT* r) { return LuaPairs<int>{r->get()->lastIndexDic}; })
        .Property("createObjects", [](TT* r) { return ObjectsOf(r->get()->createObjects); })
        .Property("CreateEvent", [](TT* r) { return &r->get()->CreateEvent; })
        .Method("AddRepData", [](TT* r, std::string keyword, std::string tip) { r->get()->AddRepData(keyword, tip); })
        .Method("RepTips", [](TT* r) { r->get()->RepTips(); })
        .Method("ClearRepData", [](TT* r) { r->get()->ClearRepData(); })
        .Method("ClearLastIndex", [](TT* r) { r->get()->ClearLastIndex(); });

    auto& registry = engine::LuaRegistry::Instance();
    registry.Enum<LineEnum>("Qolibs.LineEnum", {{"Line", 0}, {"BrokenLine", 1}});
    registry.Enum<LineState>("Qolibs.LineState", {{"LinkEnd", 1}, {"NotLink", 2}, {"LastLink", 3}});
    using DL = Ref<UIDrawLineComponent>;
    auto lines = Component<UIDrawLineComponent>("Qolibs.UIDrawLineComponent", "UIDrawLineComponent");
    ObjectField(lines, "lineTemplate", &UIDrawLineComponent::lineTemplate);
    ObjectField(lines, "brokeLineTemplate", &UIDrawLineComponent::brokeLineTemplate);
    Field(lines, "lineEnum", &UIDrawLineComponent::lineEnum);
    Field(lines, "lineState", &UIDrawLineComponent::lineState);
    lines.Property("mInsLines", [](DL* r) { return ObjectsOf(r->get()->mInsLines); })
        .Property("mLineStates", [](DL* r) { return r->get()->mLineStates; })
        .Method("SetTran",
                [](DL* r, engine::LuaValue parent, engine::LuaValue start, engine::LuaTable ends, std::vector<int> states) {
                    std::vector<engine::Transform*> endTransforms;
                    for (std::int64_t i = 1;; ++i) {
                        const engine::LuaValue end = ends.Get(i);
                        if (std::holds_alternative<std::monostate>(end)) break;
                        endTransforms.push_back(TransformOf(end));
                    }
                    r->get()->SetTran(TransformOf(parent), TransformOf(start), std::move(endTransforms), std::move(states));
                })
        .Method("Draw", [](DL* r) { r->get()->Draw(); })
        .Method("SwitchLineEnum", [](DL* r) { r->get()->SwitchLineEnum(); })
        .Method("DelectIns", [](DL* r) { r->get()->DelectIns(); });
}

void RegisterWordCheck() {
    using D = DFAUtil::Data;
    auto& registry = engine::LuaRegistry::Instance();
    registry.Class<DFAUtil>("Qolibs.DFAUtil")
        .StaticProperty("datas",
                        [] {
                            std::vector<engine::LuaOwnedCopy<D>> records;
                            for (const D& data : DFAUtil::datas) records.push_back({data});
                            return records;
                        })
        .StaticProperty("words",
                        []() -> std::optional<std::vector<std::string>> {
                            if (!DFAUtil::words) return std::nullopt;
                            return std::vector<std::string>(DFAUtil::words->begin(), DFAUtil::words->end());
                        })
        .StaticProperty("lib", [] { return LuaTrie{DFAUtil::lib.get()}; })
        .StaticFunction("InitDFA", [] { DFAUtil::InitDFA(); })
        .StaticFunction("GetAllForbiddenWords", [](std::string text) { return DFAUtil::GetAllForbiddenWords(text); })
        .StaticFunction("DebugBuilerString",
                        [](std::string text, int storyId, int id) { DFAUtil::DebugBuilerString(text, storyId, id); })
        .StaticFunction("CreateLogs", [] { DFAUtil::CreateLogs(); });
    registry.Class<D>("Qolibs.DFAUtil.Data")
        .Constructor<>()
        .Property(
            "s", [](D* d) { return d->s; }, [](D* d, std::string v) { d->s = std::move(v); })
        .Property(
            "storyId", [](D* d) { return d->storyId; }, [](D* d, int v) { d->storyId = v; })
        .Property(
            "id", [](D* d) { return d->id; }, [](D* d, int v) { d->id = v; })
        .Property(
            "filters", [](D* d) { return d->filters; }, [](D* d, std::vector<std::string> v) { d->filters = std::move(v); });
}

}  // namespace

void RegisterListsLua() {
    static std::once_flag once;
    std::call_once(once, [] {
        RegisterScroller();
        RegisterSelectors();
        RegisterTipsAndLines();
        RegisterWordCheck();
    });
}

}  // namespace Qolibs
