/*
 * Shows a long Lua list through a limited set of cells that are recycled as the content moves.
 * Binding data runs ComputeFields, which measures, then BuildView, which sizes the content and
 * makes the first cells. Scrolling enters through OnValueChanged, which derives mStartIndex and
 * mEndIndex and lets UpdateCells free and make cells to match. A cell is either in mListItem under
 * its data index or free in mItemPool. Cell scripts can destroy the scroller or change the list
 * during a call, so the walks recheck a weak self and keep the first error until they are done.
 */
#include "ui/list/QoScroller.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/log/Debuger.h"
#include "engine/assets/FieldTable.h"
#include "engine/lua/LuaCopyArg.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "resources/pool/GOPoolMgr.h"
#include "ui/list/FirstError.h"
#include "ui/list/ListEntry.h"
#include "ui/list/SaturatingInt.h"

namespace Qolibs {
namespace {

constexpr const char* NoColumnFits = "Scroller view 设置的宽度不足填充";
const engine::Vector2 TopLeft{0, 1};

engine::LuaArgs ValuesOf(const engine::LuaTable& table) {
    engine::LuaArgs values;
    // Only the values are kept, in the order Pairs gives them; cells read their entry from the Lua
    // table by key instead.
    for (auto& [key, value] : table.Pairs()) values.push_back(std::move(value));
    return values;
}

float Length(const engine::Vector2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

bool IsNil(const engine::LuaValue& value) { return std::holds_alternative<std::monostate>(value); }

// Product of a cell count per line and a line count, kept inside int.
int Cells(int perLine, int lines) {
    // Widened before multiplying: 100000 cells by 100000 lines would overflow int, and here gives
    // INT32_MAX.
    const std::int64_t product = static_cast<std::int64_t>(perLine) * lines;
    return static_cast<int>(std::clamp<std::int64_t>(product, INT32_MIN, INT32_MAX));
}

// With anchors and pivot in the top left corner, an anchored position is the offset from the
// content's corner: x grows to the right and y turns negative downward.
void HangFromTopLeft(engine::RectTransform& rect) {
    rect.SetAnchorMin(TopLeft);
    rect.SetAnchorMax(TopLeft);
    rect.SetPivot(TopLeft);
}

void Show(const engine::Weak<engine::GameObject>& arrow, bool shown) {
    // Arrows are refreshed on every scroll event, so SetActive is called only when the state
    // really changes.
    if (engine::GameObject* object = arrow.get(); object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

// Reduces both directions to one set of numbers: view length, leading padding, line step, gap,
// cell length and cells per line. In a horizontal list each cell is a line of its own, hence the
// 1, although mColumnCount then holds the whole count.
QoScroller::Axis QoScroller::ScrollAxis() const {
    if (vertical()) return {mViewSize.y, m_padding.top, mItemSize.y + m_gap.y, m_gap.y, mItemSize.y, mColumnCount};
    return {mViewSize.x, m_padding.left, mItemSize.x + m_gap.x, m_gap.x, mItemSize.x, 1};
}

// Binds a table and rebuilds everything from the top. An invalid table is logged and leaves the
// current binding as it was.
void QoScroller::SetDataProvider(const engine::LuaTable& data) {
    if (!data.IsValid()) {
        Debuger::Error("绑定数据列表为空");
        return;
    }
    mLuaDataProviders = data;
    mDataProviders = ValuesOf(data);
    if (!mHasInited) InitComponents();
    // ResetItem runs the cells' deActive scripts, which may destroy this scroller; members must
    // not be touched after that without a check.
    const engine::Weak<QoScroller> self(this);
    // A first binding has no cells yet, unless an earlier one failed part-way.
    ResetItem();
    if (!self) return;
    ComputeFields();
    BuildView();
    // Set only once the view is built. If a step before it throws on the first binding, the flag
    // stays false and the next call looks the components up again.
    if (self) mHasInited = true;
}

void QoScroller::InitComponents() {
    if (!mLuaItemRenderCls.IsValid()) throw std::runtime_error("未设置子项lua渲染器");
    engine::ScrollRect* scroll = gameObject()->GetComponent<engine::ScrollRect>();
    if (scroll == nullptr || scroll->content() == nullptr) throw std::runtime_error("QoScroller needs a scroll view with a content");
    mScrollRect = scroll;
    engine::Transform* frame = transform().Find("FrameView");
    auto* frameRect = frame ? dynamic_cast<engine::RectTransform*>(frame) : nullptr;
    // The view size is measured on a child named FrameView when it has a RectTransform, otherwise
    // on the scroller's own rectangle.
    mRectTransform = frameRect ? frameRect : &engine::RectTransform::Of(*gameObject());
    mContentRectTransform = scroll->content();
}

int QoScroller::Columns(float viewWidth) const {
    const float step = mItemSize.x + m_gap.x;
    // Written as a negated comparison so that a NaN step is refused along with zero and negative
    // ones.
    if (!(step > 0)) throw std::runtime_error(NoColumnFits);
    int columns = FloorToInt(viewWidth / step);
    // The last column needs no gap after it. Width 325 with cells of 100 and gap 10 gives 2 whole
    // steps and a remainder of 105, which holds a third cell.
    if (std::fmod(viewWidth, step) > mItemSize.x && columns < INT32_MAX) ++columns;
    if (columns <= 0) throw std::runtime_error(NoColumnFits);
    return columns;
}

// Measures template and view and derives the grid and content length from them. It also sends the
// content back to its start and resets mStartIndex, so a caller that wants to keep the place must
// save it first.
void QoScroller::ComputeFields() {
    engine::GameObject* item = m_item.get();
    if (item == nullptr) throw std::runtime_error("QoScroller has no item template");
    // The key is built once and then kept, because CleanAllItem returns cells to the pool under
    // the same key that TakeCell asks for.
    if (mPoolKey.empty() && mLuaItemRenderCls.IsValid()) {
        mPoolKey = mLuaItemRenderCls.Get<std::string>("__cname") + "_" + item->name();
    }
    mStartIndex = 0;
    mContentOffset = {};
    SetContentPosition({});
    // Vertical wins when the scroll view allows both directions; with neither allowed, the
    // previous direction stays.
    if (mScrollRect->vertical()) mCurrentDir = ViewDirection::Vertical;
    else if (mScrollRect->horizontal()) mCurrentDir = ViewDirection::Horizontal;
    mItemSize = engine::RectTransform::Of(*item).rect().size();
    mViewSize = mRectTransform->rect().size();
    const int count = Count();
    if (vertical()) {
        if (m_isControlWidth) {
            // The cell takes the whole width between the paddings: a view of 300 with 10 on each
            // side gives cells of 280 in a single column.
            mItemSize.x = mViewSize.x - m_padding.left - m_padding.right;
            mColumnCount = 1;
        } else {
            mColumnCount = m_hLayout ? Columns(mViewSize.x) : 1;
        }
        mRowCount = CeilToInt(static_cast<double>(count) / mColumnCount);
        // The gap lies only between rows: 10 entries in 3 columns make 4 rows, and with height 50
        // and gap 10 the size is 4 * 60 - 10 = 230. An empty list would give minus one gap, so it
        // is held at 0.
        mContentSize = std::max(0.0f, (mItemSize.y + m_gap.y) * mRowCount - m_gap.y);
        // Negative when the content is shorter than the view; BuildView then clears mIsSizeEnough,
        // and OnValueChanged returns before using it.
        mTotalScrollDistance = mContentSize - mViewSize.y;
    } else {
        mRowCount = 1;
        mColumnCount = count;
        mContentSize = std::max(0.0f, (mItemSize.x + m_gap.x) * count - m_gap.x);
        mTotalScrollDistance = mContentSize - mViewSize.x;
    }
    engine::Weak<QoScroller> self(this);
    // This method runs again on each rebuild; without the removal the listeners would pile up and
    // each scroll event would be handled several times. It clears listeners added elsewhere too.
    mScrollRect->onValueChanged().RemoveAllListeners();
    mScrollRect->onValueChanged().AddListener([self](engine::Vector2 position) {
        if (QoScroller* scroller = self.get()) scroller->OnValueChanged(position);
    });
}

// Sizes the content and makes the first cells. It relies on the values from ComputeFields, so that
// has to run first.
void QoScroller::BuildView() {
    engine::RectTransform& content = *mContentRectTransform;
    HangFromTopLeft(content);
    content.SetSizeDelta(vertical() ? engine::Vector2{mViewSize.x + m_padding.left + m_padding.right,
                                                      mContentSize + m_padding.top + m_padding.bottom}
                                    : engine::Vector2{mContentSize + m_padding.left + m_padding.right,
                                                      mViewSize.y + m_padding.top + m_padding.bottom});
    SetContentPosition({});
    const Axis axis = ScrollAxis();
    // The step is a divisor below and in OnValueChanged, so zero, negative and NaN are refused
    // here.
    if (!(axis.S > 0)) throw std::runtime_error(NoColumnFits);
    const int count = Count();
    const int linesInView = CeilToInt((axis.V - axis.P) / axis.S);
    int cells;
    if (axis.V > mContentSize) {
        // Everything fits: scrolling will never change the cells, so every one is made now.
        cells = count;
        mIsSizeEnough = false;
    } else {
        // One line more than fits is made, since a scrolled view can cut a line at both ends. With
        // 3 lines of 2 cells that is 8 cells, or fewer if the list is shorter. The comparison
        // keeps the + 1 from overflowing.
        cells = std::min(Cells(axis.L, linesInView < INT32_MAX ? linesInView + 1 : linesInView), count);
        mIsSizeEnough = true;
    }
    mStartIndex = 0;
    mEndIndex = std::min(count - 1, Cells(axis.L, linesInView));
    const engine::Weak<QoScroller> self(this);
    FirstError error;
    for (int i = 0; i < cells && self; ++i) {
        // A script of an earlier cell may already have made this index, and OnItemCreateAtIndex
        // raises on a duplicate. A failing cell does not stop the later ones.
        if (!mListItem.contains(i)) error.Run([&] { OnItemCreateAtIndex(i); });
    }
    error.Rethrow();
}

// Gets a cell from the scroller's own free list, then from the shared pool, then by copying the
// template. A cell from the free list keeps its Lua table; the other two get a new one.
ItemRender* QoScroller::TakeCell(bool& fromScenePool) {
    fromScenePool = false;
    while (!mItemPool.empty()) {
        // Popped before the test, so cells destroyed while free drop out of the list.
        engine::Weak<ItemRender> cell = mItemPool.front();
        mItemPool.pop_front();
        if (cell) return cell.get();
    }
    // Looked up before an object is taken, so a class without the function raises while there is
    // nothing to give back.
    const engine::LuaFunction make = mLuaItemRenderCls.GetFunction("new");
    if (!make.IsValid() && mLuaItemRenderCls.IsValid()) throw std::runtime_error("子项lua渲染器缺少函数: new");
    engine::GameObject* object = GOPoolMgr::Instance()->GetOther(mPoolKey);
    // A copied template reaches onStart through ItemRender::Start. A pooled one carries a new Lua
    // table, and the caller uses this flag to call OnStart for it.
    fromScenePool = object != nullptr;
    if (object == nullptr) object = engine::Object::Instantiate(m_item.get());
    if (object == nullptr) throw std::runtime_error("QoScroller has no item template");
    auto* cell = object->GetComponent<ItemRender>();
    if (cell == nullptr) {
        // Nothing else refers to the object yet, so it would stay behind in the scene if it were
        // not destroyed before the throw.
        engine::Object::Destroy(object);
        throw std::runtime_error("子项对象 " + object->name() + " 没有绑定ItemRender");
    }
    engine::LuaTable table = make.Evaluate<engine::LuaTable>();
    // This calls the script's onInit, so the list may have changed, or the scroller be gone, when
    // TakeCell returns.
    cell->SetLuaRender(std::move(table));
    return cell;
}

// Makes and places the cell for one data index, then runs its scripts in the order setData,
// onStart for a pooled cell, active. The index must not be shown yet.
void QoScroller::OnItemCreateAtIndex(int index) {
    if (mListItem.contains(index)) throw std::runtime_error("子项索引重复: " + std::to_string(index));
    const engine::Weak<QoScroller> self(this);
    bool fromScenePool = false;
    ItemRender* cell = TakeCell(fromScenePool);
    if (!self) return;
    engine::GameObject* object = cell->gameObject();
    if (mListItem.contains(index)) {
        // The cell's onInit made this index itself: the spare cell is free.
        mItemPool.emplace_back(cell);
        object->SetActive(false);
        return;
    }
    auto& rect = engine::RectTransform::Of(*object);
    rect.SetParent(mContentRectTransform.get(), true);
    rect.SetLocalScale({1, 1, 1});
    HangFromTopLeft(rect);
    if (m_isControlWidth) rect.SetSizeDelta(mItemSize);
    engine::Vector2 place;
    if (vertical()) {
        // Index 7 in 3 columns is column 1 of row 2: with cells of 100 by 50, gap 10 and no
        // padding it sits at (110, -120).
        place = {m_padding.left + (mItemSize.x + m_gap.x) * static_cast<float>(index % mColumnCount),
                 -(mItemSize.y + m_gap.y) * static_cast<float>(index / mColumnCount) - m_padding.top};
    } else {
        place = {m_padding.left + (mItemSize.x + m_gap.x) * static_cast<float>(index), -m_padding.top};
    }
    rect.SetAnchoredPosition(place);
    // Flat on the content; a cell already there is not moved again.
    if (engine::Vector3 local = rect.localPosition(); local.z != 0) {
        local.z = 0;
        rect.SetLocalPosition(local);
    }
    // The cell is shown before its scripts hear of it, so that what they do to the list (clear it,
    // bind new data, free cells) finds it there. Each script call may take it away again; then
    // the rest of its placing is no longer this call's to do.
    mListItem.emplace(index, cell);
    const engine::Weak<ItemRender> placed(cell);
    const auto stillShown = [&] { return self && IsShown(index, placed); };
    // A script error leaves the cell in the free list, switched off; nothing more is called in Lua.
    struct FreeOnFailure {
        // The guard refers to stillShown instead of copying it; that works because locals are
        // destroyed in reverse order, so the guard goes first.
        const decltype(stillShown)& shown;
        QoScroller& scroller;
        int index;
        bool done = false;
        ~FreeOnFailure() {
            // A cell that a script already removed belongs to whoever removed it; adding it to the
            // free list here could enter it twice.
            if (done || !shown()) return;
            ItemRender* cell = scroller.mListItem.find(index)->get();
            scroller.mListItem.erase(index);
            scroller.mItemPool.emplace_back(cell);
            cell->gameObject()->SetActive(false);
        }
    } guard{stillShown, *this, index};
    // Indices start at 0 and Lua arrays at 1, so index 0 reads key 1. The data is set before the
    // object is switched on.
    if (mLuaDataProviders.IsValid()) cell->SetData(ListEntry(mLuaDataProviders, static_cast<std::int64_t>(index) + 1));
    if (!stillShown()) return;
    object->SetActive(true);
    if (fromScenePool) cell->OnStart();
    if (!stillShown()) return;
    cell->Active();
    if (!stillShown()) return;
    rect.SetAsLastSibling();
    // Reached only when every script call returned and the cell is still in place; from here the
    // guard leaves it alone.
    guard.done = true;
}

bool QoScroller::ShowsWholeRange() const {
    // Without cells only an empty range is complete. The case is split off because first and last
    // need at least one entry.
    if (mListItem.empty()) return mStartIndex > mEndIndex;
    // The keys are distinct and ordered: the right first, last and count leave no gap.
    return mListItem.first() == mStartIndex && mListItem.last() == mEndIndex &&
           static_cast<std::int64_t>(mListItem.size()) == std::int64_t{mEndIndex} - mStartIndex + 1;
}

bool QoScroller::IsShown(int index, const engine::Weak<ItemRender>& cell) const {
    const engine::Weak<ItemRender>* shown = mListItem.find(index);
    // Compares the cell as well as the index: a script may have cleared the list and put another
    // cell at the same index.
    return cell && shown != nullptr && *shown == cell;
}

void QoScroller::RefreshArrows(const engine::Vector2& normalized) {
    if (!LeftArrow && !RightArrow) return;
    // The arrows belong to sideways scrolling only: both stay hidden while the content is narrower
    // than the scroller, and each hides at its own end.
    const bool scrollable = mContentRectTransform && mContentRectTransform->rect().width >=
                                                         engine::RectTransform::Of(*gameObject()).rect().width;
    Show(LeftArrow, scrollable && normalized.x > 0);
    Show(RightArrow, scrollable && normalized.x < 1);
}

// Turns a normalized scroll position into the range of indices to show. The arrows are refreshed
// before the early returns, so they follow even when the cells do not change.
void QoScroller::OnValueChanged(const engine::Vector2& normalized) {
    RefreshArrows(normalized);
    if (std::abs(Length(mTempVec) - Length(normalized)) < 0.0001f) return;
    mTempVec = normalized;
    if (mHasMoveCall) {
        // The script may destroy the scroller or set another call: it runs on copies.
        const engine::Weak<QoScroller> self(this);
        const engine::LuaFunction call = mMoveEventCall;
        const engine::LuaTable table = mTable;
        call.Invoke(table, engine::LuaCopyArg<engine::Vector2>{normalized});
        if (!self) return;
    }
    // When everything fits, BuildView has already made all cells; before the first binding is
    // complete there is nothing to update.
    if (!mIsSizeEnough || !mHasInited) return;
    // Normalized y is 1 at the top, so it is flipped: with 1000 units to scroll, 0.75 means 250
    // units down.
    mContentOffset = {normalized.x * mTotalScrollDistance, (1 - normalized.y) * mTotalScrollDistance};
    const Axis axis = ScrollAxis();
    const float offset = vertical() ? mContentOffset.y : mContentOffset.x;
    const float startOffset = offset - axis.P;
    const float endOffset = std::min(offset + axis.V, mContentSize);
    mStartIndex = std::max(0, Cells(axis.L, SaturatingInt(std::trunc(startOffset / axis.S))));
    // The line cut by the far edge counts as well: offset 250 plus view 300 ends at 550, so 6
    // lines are needed and the last index is 11, or the end of the list if that comes first.
    mEndIndex = std::min(Count() - 1, Cells(axis.L, CeilToInt(endOffset / axis.S)) - 1);
    UpdateCells();
}

void QoScroller::Free(ItemRender* cell) {
    // Free and switched off before its script hears of it, so that an error leaves it where it belongs.
    mItemPool.emplace_back(cell);
    cell->gameObject()->SetActive(false);
    cell->DeActive();
}

// Brings mListItem in line with mStartIndex and mEndIndex. Cells are freed before new ones are
// made, so those that leave at one edge are reused at the other.
void QoScroller::UpdateCells() {
    if (mUpdatingCells) {
        // A cell's script moved the list while the cells were being updated: once more after.
        mUpdateAgain = true;
        return;
    }
    const engine::Weak<QoScroller> self(this);
    mUpdatingCells = true;
    FirstError error;
    // The continue below jumps to the loop condition, not past it, so a complete range ends the
    // loop unless another pass was requested.
    do {
        mUpdateAgain = false;
        // Most frames of a scroll stay within the same lines.
        if (ShowsWholeRange()) continue;
        // The buffer of an earlier frame: a scroll frees a line every few frames.
        std::vector<engine::Weak<ItemRender>> leaving = std::exchange(mLeaving, {});
        // The leaving cells are out of the list before any of their scripts run, and the buffer is
        // held locally, so a nested call cannot disturb this walk.
        mListItem.TakeOutside(mStartIndex, mEndIndex, leaving);
        for (const engine::Weak<ItemRender>& cell : leaving) {
            if (!self) break;
            if (cell) error.Run([&] { Free(cell.get()); });
        }
        if (self) {
            // Clearing keeps the capacity, which saves an allocation on the next frame that frees
            // cells.
            leaving.clear();
            mLeaving = std::move(leaving);
        }
        // A cell made here may have changed the list through its scripts: the next gap is looked up afresh.
        for (int i = self ? mStartIndex : 0; self && (i = mListItem.FirstMissing(i, mEndIndex)) <= mEndIndex; ++i) {
            // The loop then steps past this index even if it failed, so a cell that keeps raising
            // is tried once per pass rather than forever.
            error.Run([&] { OnItemCreateAtIndex(i); });
        }
    } while (self && mUpdateAgain);
    if (self) mUpdatingCells = false;
    error.Rethrow();
}

void QoScroller::ResetItem() {
    // The list is emptied before the first script runs, so a script sees no cells as shown. The
    // cells themselves go to mItemPool for the next build.
    const auto visible = std::exchange(mListItem, {});
    const engine::Weak<QoScroller> self(this);
    FirstError error;
    for (const auto& [index, cell] : visible) {
        if (!self) break;
        if (cell) error.Run([&] { Free(cell.get()); });
    }
    error.Rethrow();
}

// Runs one script call on each shown cell. It walks a copy, because the scripts may add or remove
// cells in mListItem.
void QoScroller::CallShown(void (ItemRender::*call)()) {
    // A cell asking for the same call again is already covered by this walk.
    if (mCallingShown == call) return;
    // The outer value is put back at the end, so a deActive walk started inside an active walk
    // runs and then returns to it.
    const auto outer = std::exchange(mCallingShown, call);
    const engine::Weak<QoScroller> self(this);
    const auto shown = mListItem;
    FirstError error;
    for (const auto& [index, cell] : shown) {
        if (!self) break;
        // A script before it may have freed or cleared it.
        if (IsShown(index, cell)) error.Run([&] { (cell.get()->*call)(); });
    }
    if (self) mCallingShown = outer;
    error.Rethrow();
}

void QoScroller::ItemActive() { CallShown(&ItemRender::Active); }

void QoScroller::ItemDeActive() {
    // Restarts the frame count, so LateUpdate waits again before it trusts a changed size after
    // the list is switched back on.
    mLateTime = 0;
    CallShown(&ItemRender::DeActive);
}

void QoScroller::Rebind(const engine::LuaTable& data) {
    mLuaDataProviders = data;
    mDataProviders = ValuesOf(data);
    const engine::Weak<QoScroller> self(this);
    ResetItem();
    if (!self) return;
    ComputeFields();
    BuildView();
}

// Swaps the data while trying to keep the scroll position: in place when the visible part still
// exists, otherwise by a rebuild followed by a scroll back.
void QoScroller::ReplaceAllDataProvider(const engine::LuaTable& data) {
    if (!mLuaDataProviders.IsValid()) throw std::runtime_error("请先使用DataProvider绑定数据");
    if (!data.IsValid()) {
        Debuger::Error("绑定数据列表为空");
        return;
    }
    if (!mHasInited) {
        // The first binding failed part-way: this one is the first binding.
        SetDataProvider(data);
        return;
    }
    engine::LuaArgs values = ValuesOf(data);
    const int n = static_cast<int>(values.size());
    const int o = Count();
    // With 20 entries and mEndIndex 9, going to 15 is done in place since 9 < 14, while going to 8
    // needs a rebuild. Growth is done in place only if the old last entry was not yet in range.
    const bool inPlace = !mListItem.empty() && (n == o || (n < o && mEndIndex < n - 1) || (n > o && mEndIndex < o - 1));
    if (inPlace) {
        RefreshInPlace(data, std::move(values));
        return;
    }
    // Saved now, because ComputeFields inside Rebind sets mStartIndex to 0.
    const int start = mStartIndex;
    const engine::Weak<QoScroller> self(this);
    Rebind(data);
    if (!self) return;
    const Axis axis = ScrollAxis();
    const float offset = axis.P + axis.S * static_cast<float>(std::min(n, start) / axis.L);
    const engine::Vector2 current = ContentPosition();
    SetContentPosition(vertical() ? engine::Vector2{current.x, offset} : engine::Vector2{-offset, current.y});
}

// Gives the shown cells their new entries without moving the content, then recomputes the sizes
// that depend on the count.
void QoScroller::RefreshInPlace(const engine::LuaTable& data, engine::LuaArgs values) {
    // Read before values is moved into mDataProviders below.
    const int n = static_cast<int>(values.size());
    const engine::Weak<QoScroller> self(this);
    FirstError error;
    // Cells past the new end would otherwise keep showing entries that no longer exist.
    std::vector<engine::Weak<ItemRender>> leaving;
    mListItem.TakeOutside(INT32_MIN, n - 1, leaving);
    mLuaDataProviders = data;
    mDataProviders = std::move(values);
    for (const engine::Weak<ItemRender>& cell : leaving) {
        if (!self) break;
        if (cell) error.Run([&] { Free(cell.get()); });
    }
    if (!self) return error.Rethrow();
    const auto shown = mListItem;
    for (const auto& [index, cell] : shown) {
        if (!self) break;
        const engine::LuaValue value = ListEntry(data, static_cast<std::int64_t>(index) + 1);
        // A nil entry is a hole or the end of the array; SetData would raise on it, so the refresh
        // stops there.
        if (IsNil(value)) break;
        if (!IsShown(index, cell)) continue;
        cell->gameObject()->SetActive(true);
        error.Run([&] { cell->SetData(value); });
    }
    if (!self) return error.Rethrow();
    if (vertical()) {
        mColumnCount = m_isControlWidth || !m_hLayout ? 1 : Columns(mViewSize.x);
        mRowCount = CeilToInt(static_cast<double>(n) / mColumnCount);
        mContentSize = (mItemSize.y + m_gap.y) * mRowCount - m_gap.y;
        mTotalScrollDistance = mContentSize - mViewSize.y;
        // The content is kept at least as high as the view, even when the remaining rows would not
        // fill it.
        mContentRectTransform->SetSizeDelta(
            {mViewSize.x, std::max(mViewSize.y, mContentSize) + m_padding.top + m_padding.bottom});
    } else {
        mRowCount = 1;
        mColumnCount = n;
        mContentSize = (mItemSize.x + m_gap.x) * n - m_gap.x;
        mTotalScrollDistance = mContentSize - mViewSize.x;
        mContentRectTransform->SetSizeDelta(
            {std::max(mViewSize.x, mContentSize) + m_padding.left + m_padding.right, mViewSize.y});
    }
    const Axis axis = ScrollAxis();
    mEndIndex = std::min(n - 1, Cells(axis.L, CeilToInt((axis.gap + axis.V) / (axis.gap + axis.cell))));
    error.Rethrow();
}

void QoScroller::SetMoveCall(engine::LuaTable table, engine::LuaFunction call) {
    mTable = std::move(table);
    mMoveEventCall = std::move(call);
    // Both parts are needed; passing an invalid table or function therefore switches the callback
    // off.
    mHasMoveCall = mTable.IsValid() && mMoveEventCall.IsValid();
}

engine::Vector2 QoScroller::ContentPosition() const {
    return mContentRectTransform ? mContentRectTransform->anchoredPosition() : engine::Vector2{};
}

void QoScroller::SetContentPosition(const engine::Vector2& position) {
    if (mContentRectTransform) mContentRectTransform->SetAnchoredPosition(position);
}

// Scrolls to the line that holds the index, at once or over delay seconds. A move already running
// is stopped first, so two routines do not fight over the position.
void QoScroller::SetItemIndex(int index, float offsetX, float offsetY, float delay) {
    if (!mHasInited) return;
    mStartIndex = index;
    const Axis axis = ScrollAxis();
    // Stops one gap before the line: index 7 in 3 columns with step 110 and gap 10 gives 220 - 10
    // = 210. The first line would come out negative and is held at 0.
    const float a = std::max(0.0f, axis.P + axis.S * static_cast<float>(index / axis.L) - axis.gap);
    const engine::Vector2 current = ContentPosition();
    engine::Vector2 target = vertical() ? engine::Vector2{current.x, std::min(a, mContentSize - mViewSize.y)}
                                        : engine::Vector2{-std::min(a, mContentSize - mViewSize.x), current.y};
    if (mMoveRoutine.IsRunning()) StopCoroutine(mMoveRoutine);
    mMoveRoutine = {};
    if (mIsDisable) return;
    // Added after the limits, so an offset can carry the target beyond either end of the content.
    target += {offsetX, offsetY};
    StartMove(target, delay);
}

void QoScroller::StartMove(const engine::Vector2& target, float delay) {
    if (delay <= 0) {
        SetContentPosition(target);
        mTempVec = target;
        return;
    }
    mMoveRoutine = StartCoroutine(MoveRoutine(ContentPosition(), target, delay));
}

// Moves the content linearly, one step at the end of each frame. The vectors are taken by value
// because the routine outlives the call that started it.
engine::Routine QoScroller::MoveRoutine(engine::Vector2 start, engine::Vector2 target, float delay) {
    co_await engine::WaitForEndOfFrame{};
    float elapsed = 0;
    while (true) {
        elapsed += engine::Time::deltaTime();
        if (elapsed >= delay) break;
        const engine::Vector2 position = engine::Vector2::Lerp(start, target, std::clamp(elapsed / delay, 0.0f, 1.0f));
        SetContentPosition(position);
        mTempVec = position;
        co_await engine::WaitForEndOfFrame{};
    }
    // The last step sets the target itself, so no rounding or long frame leaves the content short;
    // StopMovement then ends any remaining inertia.
    SetContentPosition(target);
    mTempVec = target;
    if (mScrollRect) mScrollRect->StopMovement();
    mMoveRoutine = {};
}

void QoScroller::ScrollToImmediately(int index) {
    if (!mHasInited) return;
    mStartIndex = index;
    const Axis axis = ScrollAxis();
    const float a = std::max(0.0f, axis.P + axis.S * static_cast<float>(index / axis.L));
    const engine::Vector2 current = ContentPosition();
    const engine::Vector2 position = vertical() ? engine::Vector2{current.x, std::min(a, mContentSize - mViewSize.y)}
                                                : engine::Vector2{-std::min(a, mContentSize - mViewSize.x), current.y};
    SetContentPosition(position);
    mTempVec = position;
}

void QoScroller::JumpToTop() {
    if (!mContentRectTransform) return;
    mTempVec = {ContentPosition().x, 0};
    SetContentPosition(mTempVec);
}

void QoScroller::JumpToBottom() {
    if (!mContentRectTransform) return;
    // Content 1300 high in a view of 300 ends at y = 1000.
    mTempVec = {ContentPosition().x, mContentRectTransform->rect().height - mViewSize.y};
    SetContentPosition(mTempVec);
}

void QoScroller::JumpToLeft() {
    if (!mContentRectTransform) return;
    mTempVec = {0, ContentPosition().y};
    SetContentPosition(mTempVec);
}

void QoScroller::JumpToRight() {
    if (!mContentRectTransform) return;
    // Content moves left to show its right end, so x is negative: width 1300 in a view of 300
    // gives -1000.
    mTempVec = {-(mContentRectTransform->rect().width - mViewSize.x), ContentPosition().y};
    SetContentPosition(mTempVec);
}

// The position is used as given, without limiting it to the content.
void QoScroller::JumpToPosition(const engine::Vector2& position, float delay) {
    mTempVec = position;
    if (mMoveRoutine.IsRunning()) StopCoroutine(mMoveRoutine);
    mMoveRoutine = {};
    if (!mContentRectTransform) return;
    if (delay <= 0) SetContentPosition(position);
    else mMoveRoutine = StartCoroutine(MoveRoutine(ContentPosition(), position, delay));
}

void QoScroller::StopTweenMove() {
    // Two things can move the content, the scroll view's own inertia and the move routine, and
    // both are stopped.
    if (mScrollRect) mScrollRect->StopMovement();
    if (mMoveRoutine.IsRunning()) StopCoroutine(mMoveRoutine);
    mMoveRoutine = {};
}

// Rounding down lets up to one unit of scroll still count as the top: 0.6 becomes 0. IsInLeft does
// the same for negative x.
bool QoScroller::IsInTop() const { return std::floor(ContentPosition().y) <= 0; }

bool QoScroller::IsInBottom() const {
    return mContentRectTransform && ContentPosition().y >= mContentRectTransform->rect().height - mViewSize.y;
}

bool QoScroller::IsInLeft() const { return std::ceil(ContentPosition().x) >= 0; }

bool QoScroller::IsInRight() const {
    return mContentRectTransform && mContentRectTransform->rect().width - mViewSize.x <= -ContentPosition().x;
}

std::vector<engine::LuaTable> QoScroller::GetItemList() const {
    std::vector<engine::LuaTable> tables;
    for (const auto& [index, cell] : mListItem) {
        if (cell) tables.push_back(cell->GetLuaRender());
    }
    return tables;
}

engine::GameObject* QoScroller::GetItemByIndex(int index) const {
    const engine::Weak<ItemRender>* found = mListItem.find(index);
    // An index that is not currently shown raises here, while GetItemLuaClsByIndex answers the
    // same case with an empty optional.
    if (found == nullptr || !*found) throw std::out_of_range("没有索引为 " + std::to_string(index) + " 的可见子项");
    return (*found)->gameObject();
}

std::optional<engine::LuaTable> QoScroller::GetItemLuaClsByIndex(int index) const {
    const engine::Weak<ItemRender>* found = mListItem.find(index);
    if (found == nullptr || !*found) return std::nullopt;
    return (*found)->GetLuaRender();
}

bool QoScroller::SetLuaDataByIndex(int index, const engine::LuaValue& data) {
    const std::int64_t key = static_cast<std::int64_t>(index) + 1;
    // Only an existing entry can be replaced; this call does not extend the list.
    if (IsNil(mLuaDataProviders.Get(key))) {
        Debuger::Warning("不存在key：" + std::to_string(index));
        return false;
    }
    mLuaDataProviders.Set(key, data);
    // A cell that is not shown needs no call, since it reads the table when it is made.
    if (const engine::Weak<ItemRender>* found = mListItem.find(index); found && *found) (*found)->SetData(data);
    return true;
}

engine::LuaValue QoScroller::GetLuaDataByIndex(int index) const {
    return mLuaDataProviders.Get(static_cast<std::int64_t>(index) + 1);
}

// Gives up all cells, shown and free, either destroying them or returning them to the shared pool,
// after a last onDelete.
void QoScroller::CleanAllItem(bool isDestory) {
    const engine::Weak<QoScroller> self(this);
    // Copied because an onDelete script may destroy the scroller while cells are still waiting to
    // be returned.
    const std::string poolKey = mPoolKey;
    FirstError error;
    // Every cell is handed over even when its script raises or clears the list meanwhile.
    const auto hand = [&](const engine::Weak<ItemRender>& cell) {
        if (!cell) return;
        error.Run([&] { cell->OnDelete(); });
        // The script may have destroyed its own cell, so the reference is tested again.
        if (!cell) return;
        if (isDestory) engine::Object::DestroyImmediate(cell->gameObject());
        else GOPoolMgr::Instance()->RecoverOther(poolKey, cell->gameObject());
    };
    std::vector<engine::Weak<ItemRender>> cells;
    // Both lists are emptied before the first script runs, so a script that clears the list again
    // finds nothing to hand over twice.
    for (const auto& [index, cell] : std::exchange(mListItem, {})) cells.push_back(cell);
    for (const auto& cell : std::exchange(mItemPool, {})) cells.push_back(cell);
    for (const auto& cell : cells) hand(cell);
    if (self) mDataProviders = engine::LuaArgs{};
    error.Rethrow();
}

// Replaces rectangular clipping with an image-based mask. Mask clips by the shape of a graphic, so
// an Image is added if there is none; it takes no touches and is not drawn.
void QoScroller::SetMask() {
    if (auto* clip = gameObject()->GetComponent<engine::RectMask2D>()) engine::Object::DestroyImmediate(clip);
    auto* image = gameObject()->GetComponent<engine::Image>();
    if (image == nullptr) image = gameObject()->AddComponent<engine::Image>();
    if (image) image->SetRaycastTarget(false);
    auto* mask = gameObject()->GetComponent<engine::Mask>();
    if (mask == nullptr) mask = gameObject()->AddComponent<engine::Mask>();
    if (mask) mask->SetShowMaskGraphic(false);
}

const engine::FieldTable<QoScroller>& QoScroller::Fields() {
    static const auto table = engine::FieldTable<QoScroller>()
                                  .Reference("m_item", &QoScroller::m_item)
                                  .Value("m_gap", &QoScroller::m_gap)
                                  .Value("m_padding", &QoScroller::m_padding)
                                  .Value("m_hLayout", &QoScroller::m_hLayout)
                                  .Value("m_isControlWidth", &QoScroller::m_isControlWidth)
                                  .Reference("LeftArrow", &QoScroller::LeftArrow)
                                  .Reference("RightArrow", &QoScroller::RightArrow);
    return table;
}

void QoScroller::OnEnable() {
    mIsDisable = false;
    ItemActive();
}

void QoScroller::OnDisable() {
    StopTweenMove();
    // While this is set, SetItemIndex stops before starting a move.
    mIsDisable = true;
    ItemDeActive();
}

void QoScroller::LateUpdate() {
    ++mLateTime;
    if (!mHasInited || mStopLayoutChange || !mRectTransform) return;
    // Compares with the size ComputeFields measured; a difference means the layout has changed
    // since the last build.
    if (mRectTransform->rect().size() == mViewSize) return;
    if (mLateTime < LayoutDelayFrames) return;
    const engine::Weak<QoScroller> self(this);
    // The grid depends on the view size, so the cells are freed and rebuilt, which also returns
    // the content to its start.
    ResetItem();
    if (!self) return;
    ComputeFields();
    BuildView();
    if (self) ItemActive();
}

}  // namespace Qolibs
