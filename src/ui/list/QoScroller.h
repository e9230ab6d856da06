#pragma once
// A list or grid over a Lua array that keeps only the cells it shows alive. It sits beside a
// scroll view: the view rectangle (the child "FrameView", else the own rectangle) clips the
// scroll view's content, and the cells, copies of one item template carrying an ItemRender, hang
// from the content's top-left corner. Cells that leave the visible range go to the scroller's
// free list (reused oldest first); CleanAllItem hands them to the light-weight scene-object pool
// under "<__cname>_<template name>", from which any scroller with that key takes them again.
//
// Positions are offsets of a top-left pivot from the parent's top-left corner, y up: a vertical
// list scrolled towards its end has a positive content y, a horizontal one a negative x.
// Invariants: every visible index lies in [0, count - 1] and has one cell; a cell is either
// visible (active) or free (inactive), never both; the pool key never changes once set.
// Layout counts come from float sizes through saturating conversions; a cell length plus gap of
// 0 or less along a divided axis is refused like a view too narrow for one column.
// Errors the scripts must see are raised as exceptions. Cell scripts may change the list while it
// calls them (clear it, bind new data, destroy the scroller): every walk over cells goes over a
// snapshot and skips cells no longer shown, a cell's script error lets the walk finish and is
// raised after it, and nothing of a destroyed scroller is touched again. Main thread only.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/lua/LuaValue.h"
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIEvent.h"
#include "ui/list/ItemRender.h"
#include "ui/list/ShownCells.h"
#include "ui/list/Vec4.h"
#include "ui/list/ViewDirection.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class QoScroller final : public engine::MonoBehaviour, public engine::IPointerClickHandler {
public:
    static constexpr int LayoutDelayFrames = 60;

    // Set up with the object.
    engine::Weak<engine::GameObject> m_item;
    engine::Vector2 m_gap;
    Vec4 m_padding;
    bool m_hLayout = true;
    bool m_isControlWidth = false;
    engine::Weak<engine::GameObject> LeftArrow;
    engine::Weak<engine::GameObject> RightArrow;

    // Run-time state.
    float mContentSize = 0;
    engine::Vector2 mViewSize;
    engine::Vector2 mItemSize;
    float mTotalScrollDistance = 0;
    int mRowCount = 0;
    int mColumnCount = 1;
    bool mIsSizeEnough = true;
    int mStartIndex = 0;
    int mEndIndex = 0;
    engine::Vector2 mContentOffset;
    ShownCells mListItem;
    std::deque<engine::Weak<ItemRender>> mItemPool;
    ViewDirection mCurrentDir = ViewDirection::Horizontal;
    engine::Weak<engine::ScrollRect> mScrollRect;
    engine::Weak<engine::RectTransform> mRectTransform;
    engine::Weak<engine::RectTransform> mContentRectTransform;
    engine::LuaTable mLuaDataProviders;
    std::optional<engine::LuaArgs> mDataProviders;
    engine::LuaTable mLuaItemRenderCls;
    bool mHasInited = false;
    bool mIsDisable = false;
    std::string mPoolKey;
    int mLateTime = 0;
    bool mStopLayoutChange = false;
    engine::Vector2 mTempVec;
    engine::UIEvent<> onClick;
    engine::LuaTable mTable;
    engine::LuaFunction mMoveEventCall;
    engine::RoutineHandle mMoveRoutine;

    void SetItemRender(engine::LuaTable itemClass) { mLuaItemRenderCls = std::move(itemClass); }
    void SetItemSceneObject(engine::GameObject* item) { m_item = item; }
    // A nil table is logged and changes nothing.
    void SetDataProvider(const engine::LuaTable& data);
    const engine::LuaTable& DataProvider() const { return mLuaDataProviders; }
    void ReplaceAllDataProvider(const engine::LuaTable& data);
    engine::LuaArgs GetDataProvider() const { return mDataProviders.value_or(engine::LuaArgs{}); }
    int Count() const { return mDataProviders ? static_cast<int>(mDataProviders->size()) : 0; }
    void SetMoveCall(engine::LuaTable table, engine::LuaFunction call);

    void SetItemIndex(int index, float offsetX = 0, float offsetY = 0, float delay = 0.8f);
    void ScrollToImmediately(int index);
    void JumpToTop();
    void JumpToBottom();
    void JumpToLeft();
    void JumpToRight();
    void JumpToPosition(const engine::Vector2& position, float delay = 0);
    void StopTweenMove();
    bool IsInTop() const;
    bool IsInBottom() const;
    bool IsInLeft() const;
    bool IsInRight() const;

    std::vector<engine::LuaTable> GetItemList() const;
    // Raises when the index has no visible cell.
    engine::GameObject* GetItemByIndex(int index) const;
    // nullopt when the index has no visible cell.
    std::optional<engine::LuaTable> GetItemLuaClsByIndex(int index) const;
    bool SetLuaDataByIndex(int index, const engine::LuaValue& data);
    engine::LuaValue GetLuaDataByIndex(int index) const;
    int GetItemListCount() const { return static_cast<int>(mListItem.size()); }
    int RealCol() const { return mColumnCount; }
    engine::RectTransform* GetContent() const { return mContentRectTransform.get(); }

    void ResetItem();
    void ItemActive();
    void ItemDeActive();
    void CleanAllItem(bool isDestory = false);
    void StopLayoutChange() { mStopLayoutChange = true; }
    void SetMask();
    void OnItemCreateAtIndex(int index);
    void OnValueChanged(const engine::Vector2& normalized);
    void OnPointerClick(engine::PointerEventData& eventData) override { onClick.Invoke(); }

    // The set-up fields; the item template and the arrows are references into the tree.
    static const engine::FieldTable<QoScroller>& Fields();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // Along the scroll axis: view length, leading inset, cell length plus gap, cells per line.
    struct Axis {
        float V, P, S, gap, cell;
        int L;
    };
    Axis ScrollAxis() const;
    bool vertical() const { return mCurrentDir == ViewDirection::Vertical; }
    void InitComponents();
    void ComputeFields();
    void BuildView();
    void Rebind(const engine::LuaTable& data);
    // Columns of a vertical grid over the view width; raises when none fits.
    int Columns(float viewWidth) const;
    void RefreshInPlace(const engine::LuaTable& data, engine::LuaArgs values);
    // Moves the cell into the free list and switches it off, then tells its script.
    void Free(ItemRender* cell);
    void UpdateCells();
    // Every index from the start to the end index has an entry, and no other index has one.
    bool ShowsWholeRange() const;
    // Whether that very cell is the one shown at the index.
    bool IsShown(int index, const engine::Weak<ItemRender>& cell) const;
    // Calls the cell script on each shown cell; the same call asked for again meanwhile is covered.
    void CallShown(void (ItemRender::*call)());
    ItemRender* TakeCell(bool& fromScenePool);
    engine::Vector2 ContentPosition() const;
    void SetContentPosition(const engine::Vector2& position);
    void StartMove(const engine::Vector2& target, float delay);
    engine::Routine MoveRoutine(engine::Vector2 start, engine::Vector2 target, float delay);
    void RefreshArrows(const engine::Vector2& normalized);

    bool mHasMoveCall = false;
    void (ItemRender::*mCallingShown)() = nullptr;
    bool mUpdatingCells = false;
    // Kept empty between updates, for its room.
    std::vector<engine::Weak<ItemRender>> mLeaving;
    bool mUpdateAgain = false;
};

}  // namespace Qolibs
