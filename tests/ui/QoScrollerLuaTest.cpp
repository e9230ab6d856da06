// The recycling scroller as the scripts drive it by name, with a real Lua item class that
// records every call a cell receives.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "ScriptedUiFixture.h"
#include "core/LogCapture.h"
#include "core/launch/Game.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaException.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "resources/pool/GOPoolMgr.h"
#include "ui/list/ItemRender.h"
#include "ui/list/QoScroller.h"

namespace Qolibs {
namespace {

// The item class: every call is noted as "<call>:<cell id>" (setData with "=<data>").
constexpr const char* kItemClass = R"(
calls = {}
made = 0
Item = {__cname = "Item"}
Item.__index = Item
function Item.new() made = made + 1 return setmetatable({id = made}, Item) end
local function note(t, what) calls[#calls + 1] = what .. ":" .. t.id end
function Item.onInit(t, go) t.go = go note(t, "onInit") end
function Item.setData(t, d) t.data = d note(t, "setData=" .. tostring(d)) end
function Item.onStart(t) note(t, "onStart") end
function Item.active(t) note(t, "active") end
function Item.deActive(t) note(t, "deActive") end
function Item.onDelete(t) note(t, "onDelete") end
function range(n) local t = {} for i = 1, n do t[i] = i end return t end
function take() local s = table.concat(calls, " ") calls = {} return s end
)";

// Runs the scroller from Lua chunks and checks it from both sides: the calls noted by the item
// class and the scroller's own fields. Cells move between three places: shown in mListItem, free
// in mItemPool, or handed to the shared GOPoolMgr when the list is cleaned.
class QoScrollerLuaTest : public qotest::ScriptedUiFixture {
protected:
    // The pool root needs its two cache children before Setup receives it. The running flag is on
    // because a cleaned list calls onDelete just while the game runs. The scroller made last is a
    // default one; tests that need other sizes call Make again.
    void SetUp() override {
        ScriptedUiFixture::SetUp();
        Game::SetIsRunning(true);
        poolRoot = engine::GameObject::Create("PoolRoot");
        for (const char* cache : {"[BASE_CACHE]", "[OTHER_CACHE]"}) {
            engine::GameObject::Create(cache)->transform().SetParent(&poolRoot->transform());
        }
        GOPoolMgr::Instance()->Setup(&poolRoot->transform());
        Run(kItemClass);
        Make({500, 400}, {100, 50});
    }
    // The Lua environment goes first, while the objects its references point to still exist, and
    // the pools are emptied before the scene is taken down. The pool manager and the running flag
    // outlive the test, so both are put back for the next one.
    void TearDown() override {
        env.reset();
        GOPoolMgr::Instance()->ClearAllOther();
        GOPoolMgr::Instance()->StopPool();
        Game::SetIsRunning(false);
        ScriptedUiFixture::TearDown();
    }

    // A fresh scroller over a view of that size, vertical unless told otherwise, with a cell
    // template of that size; the script sees it as `scroller`, the template as `cell`.
    void Make(engine::Vector2 view, engine::Vector2 cellSize, bool verticalList = true, bool withItemRender = true) {
        // Replaces root, scroll, content, scroller and template_, but does not destroy the objects
        // of an earlier call. The Lua globals move to the new scroller as well, so later chunks
        // drive the newest one.
        root = engine::GameObject::Create("Scroller");
        auto& rect = *root->AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(view);
        scroll = root->AddComponent<engine::ScrollRect>();
        scroll->SetVertical(verticalList);
        scroll->SetHorizontal(!verticalList);
        // Without inertia and with unrestricted movement the content stays exactly where a test or
        // a drag puts it; it neither glides on nor is pulled back to an edge.
        scroll->SetInertia(false);
        scroll->SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
        content = engine::GameObject::Create("Content")->AddComponent<engine::RectTransform>();
        content->SetParent(&rect);
        scroll->SetContent(content);
        scroller = root->AddComponent<QoScroller>();
        template_ = engine::GameObject::Create("Cell");
        template_->AddComponent<engine::RectTransform>()->SetSizeDelta(cellSize);
        if (withItemRender) template_->AddComponent<ItemRender>();
        // The template is kept off and outside the content, so it does not show up as a cell or
        // enter the count in ExpectWhole.
        template_->SetActive(false);
        env->Global().Set("root", env->MakeOwnedRef(std::make_unique<engine::LuaGameObject>(root)));
        env->Global().Set("cell", env->MakeOwnedRef(std::make_unique<engine::LuaGameObject>(template_)));
        Run("scroller = root:GetComponent('QoScroller') scroller:SetItemSceneObject(cell)");
    }
    // Gives the message of the Lua error, or an empty string if the chunk ran to its end. Other
    // exceptions pass through and fail the test.
    std::string ErrorOf(const std::string& chunk) {
        try {
            Run(chunk);
        } catch (const engine::LuaException& e) {
            return e.message();
        }
        return "";
    }
    // Reading the notes also clears them, so a call whose result is ignored drops what came before
    // and the next one reports just the newer calls.
    std::string Calls() { return Eval<std::string>("take()"); }
    // Indices count from 0, while Lua entries count from 1: index 41 shows entry 42. The set is
    // sorted, so its first element is the topmost cell shown.
    std::set<int> Visible() const {
        std::set<int> indices;
        for (const auto& [index, cell] : scroller->mListItem) indices.insert(index);
        return indices;
    }
    // Both ends are included; a last below first gives an empty set.
    static std::set<int> Range(int first, int last) {
        std::set<int> indices;
        for (int i = first; i <= last; ++i) indices.insert(i);
        return indices;
    }
    // Every cell made is either shown (and on) or free (and off), and the content holds exactly
    // those cells.
    void ExpectWhole(const std::string& what) {
        // Counting the children that have an ItemRender and comparing with shown plus free cells
        // finds both a cell that was lost and one that was left behind in the content.
        int underContent = 0;
        for (int i = 0; i < content->transform().childCount(); ++i)
            if (content->transform().GetChild(i)->gameObject()->GetComponent<ItemRender>()) ++underContent;
        for (const auto& [index, cell] : scroller->mListItem) {
            // Asserted, since the line after it reads the cell. A failed assertion leaves just
            // this helper, and the calling test goes on.
            ASSERT_TRUE(cell) << what << ": shown cell " << index << " is gone";
            EXPECT_TRUE(cell->gameObject()->activeSelf()) << what << ": shown cell " << index;
        }
        for (const auto& cell : scroller->mItemPool) {
            ASSERT_TRUE(cell) << what << ": a free cell is gone";
            EXPECT_FALSE(cell->gameObject()->activeSelf()) << what << ": a free cell is on";
        }
        EXPECT_EQ(static_cast<int>(scroller->mListItem.size() + scroller->mItemPool.size()), underContent) << what;
    }
    // Scrolls the content to y and lets the scroll view report it (a scroll view reports moves
    // from its second frame on).
    void ScrollTo(float y) {
        RunFrames(1);
        // Moves y alone and keeps x. The frame before lets the scroll view get past its first one,
        // and the frame after lets it compare positions and report the move.
        content->SetAnchoredPosition({content->anchoredPosition().x, y});
        RunFrames(1);
    }

    engine::GameObject* poolRoot = nullptr;
    engine::GameObject* root = nullptr;
    engine::GameObject* template_ = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    QoScroller* scroller = nullptr;
};

TEST_F(QoScrollerLuaTest, AnEmptyArrayBindsWithNothingVisible) {
    Run("scroller:SetItemRender(Item) scroller.DataProvider = {}");
    // The end index is inclusive, so -1 stands for an empty range and 0 would mean that one cell
    // shows.
    EXPECT_EQ(Eval<int>("scroller.mEndIndex"), -1);
    EXPECT_EQ(Eval<int>("scroller.Count"), 0);
    EXPECT_EQ(Eval<int>("scroller:GetItemListCount()"), 0);
    EXPECT_TRUE(Eval<bool>("scroller.mHasInited"));
    EXPECT_EQ(content->sizeDelta(), (engine::Vector2{500, 0}));
    // The scripts can set up a scroll view made from an object template.
    Run("local scroll = root:GetComponent('ScrollRect') local c = scroll.content scroll.content = nil "
        "assert(scroll.content == nil) scroll.content = c");
    EXPECT_EQ(scroll->content(), content);

    Make({500, 400}, {100, 50}, false);
    // With the gap left out after the last column, no columns would give 0 × (100 + 30) - 30 =
    // -30. The length has to stop at 0.
    Run("scroller:SetItemRender(Item) scroller.m_gap = Engine.Vector2(30, 0) scroller.DataProvider = {}");
    EXPECT_EQ(Eval<double>("scroller.mContentSize"), 0) << "a horizontal list of nothing has no negative length";
    EXPECT_EQ(content->sizeDelta(), (engine::Vector2{0, 400}));
    EXPECT_EQ(Eval<int>("scroller.mEndIndex"), -1);
}

TEST_F(QoScrollerLuaTest, ColumnsAreAsManyAsTheViewWidthHolds) {
    struct Case {
        float viewWidth, cellWidth, gapX;
        int columns;  // 0: no column fits
    };
    // A column takes a cell and a gap, but the last one needs no gap after it. 500 / 130 gives 3
    // with 110 left, enough for a fourth cell of 100; 450 leaves 60, so 3 remain. A step of zero
    // or less fits no column, and the huge view shows that the count is capped before it is turned
    // into an int.
    const Case cases[] = {
        {500, 100, 30, 4},  // floor gives 3; the remainder 110 still holds a cell
        {450, 100, 30, 3},  // remainder 60
        {100, 100, 0, 1},
        {50, 100, 30, 0},
        {500, 0, 0, 0},      // a zero step would divide by zero
        {500, 100, -100, 0},
        {500, 100, -150, 0},
        {1e12f, 1, 0, 2147483647},  // the count stops at the int limit
    };
    Make({500, 400}, {100, 50});
    // In Lua 0 / 0 is not a number, and every ordering test with it is false. The column count
    // must turn it away explicitly and raise the error about the width.
    EXPECT_NE(ErrorOf("scroller:SetItemRender(Item) scroller.m_gap = Engine.Vector2(0 / 0, 0) scroller.DataProvider = range(3)")
                  .find("Scroller view 设置的宽度不足填充"),
              std::string::npos)
        << "a gap that is no number fits no column";
    for (const Case& c : cases) {
        Make({c.viewWidth, 400}, {c.cellWidth, 50});
        // With more columns than entries the ten cells share a single line, so all of them are
        // built although the column count is at the int limit.
        if (c.viewWidth > 1e6f) {
            Run("scroller:SetItemRender(Item) scroller.DataProvider = range(10)");
            EXPECT_EQ(Eval<int>("scroller:RealCol()"), c.columns);
            EXPECT_EQ(Eval<int>("scroller:GetItemListCount()"), 10);
            continue;
        }
        const std::string error = ErrorOf("scroller:SetItemRender(Item) scroller.m_gap = Engine.Vector2(" +
                                          std::to_string(c.gapX) + ", 0) scroller.DataProvider = range(10)");
        if (c.columns == 0) {
            EXPECT_NE(error.find("Scroller view 设置的宽度不足填充"), std::string::npos) << c.viewWidth << "/" << c.cellWidth << " " << error;
        } else {
            EXPECT_EQ(error, "");
            EXPECT_EQ(Eval<int>("scroller:RealCol()"), c.columns) << c.viewWidth;
        }
    }
}

TEST_F(QoScrollerLuaTest, ContentShorterThanTheViewCreatesEveryCellAndIgnoresScrolling) {
    // Three lines of 50 make 150, and even with the inset of 120 that is 270, less than the view's
    // 400. Nothing can scroll, so a reported position must not drop a line, even when the inset
    // alone is longer than a cell.
    for (float top : {0.0f, 60.0f, 120.0f}) {  // the last two reach past the cell height
        Make({500, 400}, {100, 50});
        Run("scroller:SetItemRender(Item) scroller.m_hLayout = false "
            "local p = Qolibs.Vec4() p.top = " + std::to_string(top) + " scroller.m_padding = p "
            "scroller.DataProvider = range(3)");
        EXPECT_EQ(Visible(), Range(0, 2)) << top;
        EXPECT_FALSE(Eval<bool>("scroller.mIsSizeEnough"));
        // Calls the handler directly, since content that fits would give the scroll view no reason
        // to report such a position.
        Run("scroller:OnValueChanged(Engine.Vector2(0, 0.3))");
        EXPECT_EQ(Visible(), Range(0, 2)) << top;
    }
}

TEST_F(QoScrollerLuaTest, SetItemIndexOfTheFirstLinePutsTheContentAtTheTopInsetLessTheGap) {
    struct Case {
        float top, gapY, y;
    };
    // The target is the top inset less the gap, held at 0: 10 - 4 = 6, while 2 - 4 = -2 becomes 0.
    // The last argument is the move's time; with 0 the content is there when the call returns.
    for (const Case& c : {Case{10, 4, 6}, Case{2, 4, 0}}) {
        Make({500, 400}, {100, 50});
        Run("scroller:SetItemRender(Item) scroller.m_hLayout = false scroller.m_gap = Engine.Vector2(0, " +
            std::to_string(c.gapY) + ") local p = Qolibs.Vec4() p.top = " + std::to_string(c.top) +
            " scroller.m_padding = p scroller.DataProvider = range(100) scroller:SetItemIndex(0, 0, 0, 0)");
        EXPECT_FLOAT_EQ(content->anchoredPosition().y, c.y) << c.top;
    }
}

TEST_F(QoScrollerLuaTest, CellsHearTheirCallsInTheOrderOfWhereTheyCameFrom) {
    Run("scroller:SetItemRender(Item) scroller.m_hLayout = false scroller.DataProvider = range(1)");
    // The data arrives before the cell is told that it is active, so active can already use it.
    // The engine's start comes a frame later.
    EXPECT_EQ(Calls(), "onInit:1 setData=1:1 active:1") << "a fresh cell";
    RunFrames(1);
    EXPECT_EQ(Calls(), "onStart:1") << "a fresh cell starts with the engine";

    Run("scroller:CleanAllItem()");
    EXPECT_EQ(Calls(), "onDelete:1");
    // The object is kept in the shared pool although its Lua item was told onDelete. The next
    // binding gives the same object a new item, which is why the id becomes 2.
    EXPECT_EQ(GOPoolMgr::Instance()->GetLightWeightObjectCount(), 1);
    Run("scroller.DataProvider = {7}");
    // The engine starts an object once, and this one has already had its start. The scroller
    // therefore calls onStart itself, between the data and active.
    EXPECT_EQ(Calls(), "onInit:2 setData=7:2 onStart:2 active:2") << "a cell from the scene-object pool";
    RunFrames(1);
    EXPECT_EQ(Calls(), "");

    Run("scroller.DataProvider = {8}");
    // A cell from the free list keeps its Lua item, so the id stays 2 and neither onInit nor
    // onStart is repeated.
    EXPECT_EQ(Calls(), "deActive:2 setData=8:2 active:2") << "a cell from the free list";
    // The key joins the item class's __cname with the template's name, so cells of another class
    // or template are kept under another key.
    EXPECT_EQ(Eval<std::string>("scroller.mPoolKey"), "Item_Cell");
}

// The entries count as the table's own, but each is read as a script reads it: through the
// metatable, whose index function may give what the table itself lacks, or raise.
TEST_F(QoScrollerLuaTest, CellsReadTheirEntriesThroughTheDataTablesMetatable) {
    // The table holds two entries of its own, a and b, which makes the count 2. Neither sits at 1
    // or 2, so both reads go to __index and give v1 and v2.
    Run("scroller:SetItemRender(Item) scroller.m_hLayout = false "
        "scroller.DataProvider = setmetatable({a = 0, b = 0}, {__index = function(_, i) return 'v' .. i end})");
    EXPECT_EQ(Calls(), "onInit:1 setData=v1:1 active:1 onInit:2 setData=v2:2 active:2");
    EXPECT_EQ(Eval<std::string>("scroller:GetItemLuaClsByIndex(1).data"), "v2");

    // An error raised inside __index during such a read has to reach the script that assigned the
    // data.
    const std::string error = ErrorOf("scroller.DataProvider = setmetatable({a = 0}, {__index = function() error('no entry') end})");
    EXPECT_NE(error.find("no entry"), std::string::npos) << error;
}

TEST_F(QoScrollerLuaTest, AChangedViewSizeLaysOutAgainInTheFrameTheCountReachesSixty) {
    Run("scroller:SetItemRender(Item) scroller.m_hLayout = false scroller.DataProvider = range(100)");
    RunFrames(1);  // the cells start
    // Switching the scroller off and on starts the count afresh, so the sixty frames are measured
    // from here and not from the frame run above.
    scroller->SetEnabled(false);
    scroller->SetEnabled(true);
    Calls();
    root->GetComponent<engine::RectTransform>()->SetSizeDelta({500, 600});
    RunFrames(59);
    // The new size is not taken up at once: after 59 frames the scroller still works with the old
    // 400.
    EXPECT_EQ(scroller->mViewSize, (engine::Vector2{500, 400}));
    EXPECT_EQ(Calls().find("onInit"), std::string::npos);
    RunFrames(1);
    EXPECT_EQ(scroller->mViewSize, (engine::Vector2{500, 600}));
    // A view of 600 covers 12 lines of 50, and one more is kept for the line that comes into view
    // while scrolling: indices 0 to 12.
    EXPECT_EQ(Visible(), Range(0, 12));
    EXPECT_EQ(Eval<int>("scroller.mEndIndex"), 12);
    // Released, placed again (free cells first, then new ones), then every cell shown.
    const std::string calls = Calls();
    EXPECT_EQ(calls.find("deActive:"), 0u) << calls;
    EXPECT_NE(calls.find("setData=1:"), std::string::npos) << calls;
    // The cells already made are taken from the free list first, so the thirteenth is the one that
    // has to be made for the last index.
    EXPECT_NE(calls.find("onInit:13 setData=13:13 active:13"), std::string::npos) << calls;
    EXPECT_TRUE(calls.ends_with("active:12 active:13")) << calls;
}

TEST_F(QoScrollerLuaTest, CleaningWhileTheGameIsNotRunningCallsNoDelete) {
    Run("scroller:SetItemRender(Item) scroller.m_hLayout = false scroller.DataProvider = range(20)");
    ScrollTo(300);  // some cells go to the free list
    ASSERT_FALSE(scroller->mItemPool.empty());
    const int cells = static_cast<int>(scroller->mItemPool.size() + scroller->mListItem.size());
    Calls();
    // The flag is cleared after the cells exist, so the clean-up alone runs in the stopped state.
    // Cells still go to the pool, both the shown and the free ones; what is left out is the call
    // into Lua.
    Game::SetIsRunning(false);
    Run("scroller:CleanAllItem()");
    EXPECT_EQ(Calls(), "");
    EXPECT_EQ(GOPoolMgr::Instance()->GetLightWeightObjectCount(), cells);
    EXPECT_EQ(Eval<int>("scroller.Count"), 0);
}

TEST_F(QoScrollerLuaTest, ReplacingTheDataRefreshesInPlaceOrRebuildsAtTheFirstLine) {
    Run("scroller:SetItemRender(Item) scroller.m_hLayout = false scroller.DataProvider = range(100)");
    // Not a multiple of 50, so a refresh that snapped the content to a line would be seen as 500.
    ScrollTo(510);
    const std::set<int> shown = Visible();
    Calls();
    Run("local t = {} for i = 1, 100 do t[i] = i * 10 end scroller:ReplaceAllDataProvider(t)");
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 510) << "the same count keeps the place";
    EXPECT_EQ(Visible(), shown);
    // Each shown cell must have received its new entry although no cell was moved: index i shows
    // (i + 1) × 10.
    for (int index : shown) {
        EXPECT_EQ(Eval<int>("scroller:GetItemLuaClsByIndex(" + std::to_string(index) + ").data"), (index + 1) * 10);
    }

    Make({500, 400}, {100, 50});
    Run("scroller:SetItemRender(Item) scroller.m_hLayout = false scroller.DataProvider = range(20)");
    // Twenty lines are 1000 long. At 590 the view reaches down to 990 and shows the last entry, so
    // a new count cannot be taken in place.
    ScrollTo(590);  // the last entry shows
    ASSERT_EQ(Eval<int>("scroller.mEndIndex"), 19);
    const int first = scroller->mStartIndex;
    Run("scroller:ReplaceAllDataProvider(range(30))");
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 50.0f * first);
    EXPECT_EQ(Eval<int>("scroller.Count"), 30);
    RunFrames(1);
    EXPECT_EQ(*Visible().begin(), first);
}

TEST_F(QoScrollerLuaTest, AnInPlaceShrinkFreesTheCellsOfRemovedEntries) {
    // A 4-column grid builds 9 lines (36 cells) but its visible range ends at 32: a shrink to
    // 34 entries stays in place.
    Run("scroller:SetItemRender(Item) scroller.m_gap = Engine.Vector2(30, 0) scroller.DataProvider = range(100)");
    ASSERT_EQ(Eval<int>("scroller:GetItemListCount()"), 36);
    ASSERT_EQ(Eval<int>("scroller.mEndIndex"), 32);
    Calls();
    Run("scroller:ReplaceAllDataProvider(range(34))");
    // Entries 0 to 33 are left, the last two of them on a line that is not full. The cells of
    // indices 34 and 35 have the ids 35 and 36, because ids start at 1, and both are told deActive
    // before they wait in the free list.
    EXPECT_EQ(Visible(), Range(0, 33));
    EXPECT_EQ(Eval<bool>("scroller:GetItemLuaClsByIndex(35) == nil"), true);
    const std::string calls = Calls();
    EXPECT_NE(calls.find("deActive:35"), std::string::npos) << calls;
    EXPECT_NE(calls.find("deActive:36"), std::string::npos) << calls;
    EXPECT_EQ(scroller->mItemPool.size(), 2u);
    for (const auto& cell : scroller->mItemPool) EXPECT_FALSE(cell->gameObject()->activeSelf());
}

TEST_F(QoScrollerLuaTest, EveryErrorReachesTheScript) {
    // Made before the first chunk, so it also catches what is logged by calls that do not raise.
    qotest::LogCapture log;
    struct Case {
        const char* chunk;
        const char* error;
    };
    const Case cases[] = {
        {"scroller.DataProvider = range(3)", "未设置子项lua渲染器"},
        {"scroller:SetItemRender(Item) scroller:ReplaceAllDataProvider(range(3))", "请先使用DataProvider绑定数据"},
        {"scroller:SetItemRender(Item) scroller.DataProvider = {1, 2, [4] = 4}", "传入数据为null，请检查绑定的数据是否为递增列表"},
        {"scroller:SetItemRender({__cname = 'Bare', new = function() return {} end}) scroller.DataProvider = range(1)",
         "setData"},
        {"scroller:SetItemRender({__cname = 'NoNew'}) scroller.DataProvider = range(1)", "new"},
        {"scroller:SetItemRender(Item) scroller.DataProvider = range(1) scroller:OnItemCreateAtIndex(0)", "子项索引重复"},
        {"scroller:SetItemRender(Item) scroller.DataProvider = range(1) scroller:GetItemByIndex(5)", "5"},
    };
    // A new scroller for each row, because a binding that fails can leave cells and data behind
    // that would change the next row's result.
    for (const Case& c : cases) {
        Make({500, 400}, {100, 50});
        const std::string error = ErrorOf(c.chunk);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.chunk << " -> " << error;
    }
    // The cell whose data failed is freed: every cell stays either visible or free.
    Make({500, 400}, {100, 50});
    // The table counts three entries, but the third one read is nil. Two cells are placed before
    // the error, and the one taken for the third goes to the free list.
    ASSERT_NE(ErrorOf("scroller:SetItemRender(Item) scroller.DataProvider = {1, 2, [4] = 4}"), "");
    EXPECT_EQ(Visible(), Range(0, 1));
    ASSERT_EQ(scroller->mItemPool.size(), 1u);
    EXPECT_FALSE(scroller->mItemPool.front()->gameObject()->activeSelf());
    // The failed binding still counts as bound, so replacing the data works here, whereas a
    // scroller that has had no binding at all raises an error. The freed cell is used for the
    // third entry, which leaves three children.
    EXPECT_EQ(ErrorOf("scroller:ReplaceAllDataProvider(range(3))"), "") << "binding again after a failed first binding";
    EXPECT_EQ(Visible(), Range(0, 2));
    EXPECT_TRUE(scroller->mItemPool.empty());
    EXPECT_EQ(content->transform().childCount(), 3) << "no cell left behind";

    Make({500, 400}, {100, 50}, true, false);
    EXPECT_NE(ErrorOf("scroller:SetItemRender(Item) scroller.DataProvider = range(1)").find("ItemRender"), std::string::npos);

    Make({500, 400}, {100, 50});
    // Binding nil is logged and does not raise, and the scroller stays uninitialised until a real
    // table is bound.
    EXPECT_EQ(ErrorOf("scroller:SetItemRender(Item) scroller.DataProvider = nil"), "");
    EXPECT_EQ(log.Count(engine::LogType::Error, "绑定数据列表为空"), 1);
    EXPECT_FALSE(Eval<bool>("scroller.mHasInited"));
    Run("scroller.DataProvider = range(2)");
    EXPECT_FALSE(Eval<bool>("scroller:SetLuaDataByIndex(5, 1)"));
    EXPECT_EQ(log.Count(engine::LogType::Warning, "不存在key：5"), 1);
    // Index 1 is the second entry. The change goes to the data table and to the cell that shows
    // it, so the two stay equal.
    EXPECT_TRUE(Eval<bool>("scroller:SetLuaDataByIndex(1, 'b')"));
    EXPECT_EQ(Eval<std::string>("scroller:GetItemLuaClsByIndex(1).data"), "b");
    EXPECT_EQ(Eval<std::string>("scroller:GetLuaDataByIndex(1)"), "b");
}

TEST_F(QoScrollerLuaTest, ADragThroughAThousandItemsKeepsOnlyTheVisibleCellsAlive) {
    // The script checks that freed cells come back first in, first out and that new cells are
    // placed in ascending order within each step.
    Run(R"(
        freed, problems = {}, {}
        local last = -1
        local base = Item.setData
        function Item.deActive(t) freed[#freed + 1] = t end
        function Item.setData(t, d)
            if t.placed and freed[1] ~= t then problems[#problems + 1] = "cell " .. t.id .. " out of turn" end
            if t.placed then table.remove(freed, 1) end
            if d <= last then problems[#problems + 1] = "entry " .. d .. " after " .. last end
            last = d
            t.placed = true
        end
        function newStep() last = -1 end
        scroller:SetItemRender(Item) scroller.m_gap = Engine.Vector2(30, 0) scroller.DataProvider = range(1000))");
    RunFrames(1);
    engine::PointerEventData drag;
    drag.position = {0, 0};
    // A drag is measured from where it began, so this has to come before the first OnDrag.
    scroll->OnBeginDrag(drag);
    for (int step = 1; step <= 300; ++step) {
        // Order is checked within a single step; without this reset the first cell of a step would
        // be compared with the last one of the step before.
        Run("newStep()");
        // 37 is less than the line height of 50, so a step moves at most one line across each
        // edge, and over many steps the edge falls at many different places within a line.
        drag.position.y += 37;
        scroll->OnDrag(drag);
        RunFrames(1);
        // The shown cells must be exactly the range from start to end, with no gaps and no
        // leftovers, after each step.
        ASSERT_EQ(Visible(), Range(scroller->mStartIndex, scroller->mEndIndex)) << step;
        for (const auto& [index, cell] : scroller->mListItem) ASSERT_TRUE(cell->gameObject()->activeSelf());
        for (const auto& cell : scroller->mItemPool) ASSERT_FALSE(cell->gameObject()->activeSelf());
    }
    scroll->OnEndDrag(drag);
    // 300 × 37 = 11100, which is 222 lines of 50 with 4 columns each, so the first index is near
    // 888. The list is 12500 long, so the drag ends before its bottom.
    EXPECT_GT(scroller->mStartIndex, 800);
    EXPECT_EQ(Eval<std::string>("table.concat(problems, '; ')"), "");
    EXPECT_LE(Eval<int>("made"), 4 * 10) << "cells: 36 at the start, one extra line while lines cross the edges";
}

TEST_F(QoScrollerLuaTest, ATimedSetItemIndexMovesAtEndsOfFramesAndReachesItsTarget) {
    Run("scroller:SetItemRender(Item) scroller.m_hLayout = false scroller.DataProvider = range(100) "
        "scroller:SetItemIndex(40, 0, 0, 0.5)");
    EXPECT_EQ(content->anchoredPosition().y, 0) << "nothing moves before the frame ends";
    RunFrames(1);
    EXPECT_NEAR(content->anchoredPosition().y, 2000.0f / 30, 0.01);
    RunFrames(14);
    EXPECT_NEAR(content->anchoredPosition().y, 1000, 0.01);
    RunFrames(15);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 2000);
    EXPECT_FALSE(scroller->mMoveRoutine.IsRunning());
    // The move writes the position at the end of a frame, after the scroll view has looked at it.
    // One more frame is needed before the cells follow to the last position.
    RunFrames(1);
    EXPECT_EQ(*Visible().begin(), 40);
}

TEST_F(QoScrollerLuaTest, TheMoveCallbackHearsEveryRealMoveAndGoesInertWithItsEnvironment) {
    Run("moves = {} scroller:SetItemRender(Item) scroller.m_hLayout = false scroller.DataProvider = range(100) "
        "local owner = {} scroller:SetMoveCall(owner, function(t, p) moves[#moves + 1] = (t == owner) and p.y end)");
    // ScrollTo runs two frames and a third follows, but the content moves once, so one call is
    // expected. Its y is 1 at the top and falls with the distance: 1 - 300 / 4600, where 4600 is
    // 100 × 50 less the view's 400.
    ScrollTo(300);
    RunFrames(1);  // nothing moved: no call
    EXPECT_EQ(Eval<int>("#moves"), 1);
    EXPECT_NEAR(Eval<double>("moves[1]"), 1 - 300.0 / 4600, 1e-5);

    // The scroller still holds references into the closed environment. It has to go on recycling
    // its cells and must be able to clean them without calling Lua.
    env.reset();  // the cell tables and the callback now belong to a closed environment
    ScrollTo(900);
    // 900 / 50 = 18, so the range still follows the content.
    EXPECT_EQ(*Visible().begin(), 18);
    scroller->CleanAllItem();
    EXPECT_TRUE(scroller->mListItem.empty());
    // Puts an open environment back in place for the teardown that follows.
    env.emplace();
}

}  // namespace
}  // namespace Qolibs

namespace Qolibs {
namespace {

// A cell's script changes the whole list while the scroller calls the shown cells: the walk
// goes on over what is still shown, and the list stays whole and usable.
TEST_F(QoScrollerLuaTest, ACellThatChangesTheListWhenShownAgainLeavesItWhole) {
    // The changes cover the cases where the list is emptied into the pool, destroyed, refilled
    // with another count, or bound again with fewer entries, each in the middle of the walk over
    // the shown cells.
    for (const char* change : {"scroller:CleanAllItem()", "scroller:CleanAllItem(true)",
                               "scroller:ReplaceAllDataProvider(range(50))", "scroller.DataProvider = range(3)"}) {
        SCOPED_TRACE(change);
        Make({500, 400}, {100, 50});
        // The hook clears armed before it makes the change. Cells placed by the change also get
        // active, and without this order each of them would start the change again.
        Run(std::string("armed = false function Item.active(t) if armed then armed = false ") + change + " end end");
        Run("scroller:SetItemRender(Item) scroller.DataProvider = range(40)");
        // Switching the root off and on makes the scroller call active on its shown cells. The
        // hook is armed in between, so neither the first binding nor the switching off sets it
        // off.
        root->SetActive(false);
        Run("armed = true");
        root->SetActive(true);
        // Shows that the change really ran inside the walk; otherwise the checks below would prove
        // nothing.
        EXPECT_FALSE(Eval<bool>("armed"));
        ExpectWhole("shown again");
        EXPECT_EQ(ErrorOf("scroller:ReplaceAllDataProvider(range(60)) scroller:ScrollToImmediately(30)"), "");
        ScrollTo(100);
        ExpectWhole("rebound and scrolled");
        EXPECT_FALSE(scroller->mListItem.empty());
        EXPECT_EQ(Visible(), Range(scroller->mStartIndex, scroller->mEndIndex));
        // Removes this row's scroller before Make builds another one for the next change.
        engine::GameObject::DestroyImmediate(root);
    }
}

// A raising cell script: the walk finishes, the first error reaches the script, every cell made
// is shown or free, and the list refreshes as before once the script behaves.
TEST_F(QoScrollerLuaTest, ARaisingCellScriptLeavesTheListConsistent) {
    for (const char* broken : {"active", "deActive", "setData"}) {
        SCOPED_TRACE(broken);
        Make({500, 400}, {100, 50});
        // Resetting made lets the ids start at 1 in each row and keeps made equal to the cells of
        // this row alone. Every third cell raises, so there are working cells on both sides of
        // each failing one.
        Run("made = 0 broken = nil "
            "for _, name in ipairs({'active', 'deActive', 'setData'}) do\n"
            "  Item[name] = function(t, d) if broken == name and t.id % 3 == 0 then error(name .. ' broke') end end\n"
            "end");
        Run(std::string("broken = '") + broken + "'");
        const std::string first = ErrorOf("scroller:SetItemRender(Item) scroller.DataProvider = range(40)");
        // A broken deActive has nothing to release in the first binding and shows up here, when
        // shown cells are let go. That is why the two messages are searched together.
        const std::string second = ErrorOf("scroller:ReplaceAllDataProvider(range(200))");
        EXPECT_NE((first + second).find(std::string(broken) + " broke"), std::string::npos) << first << second;
        ExpectWhole("after the errors");
        // Each item made must belong to a cell that is shown or free, including the cells whose
        // script raised.
        EXPECT_EQ(static_cast<int>(scroller->mListItem.size() + scroller->mItemPool.size()), Eval<int>("made"));
        Run("broken = nil");
        EXPECT_EQ(ErrorOf("scroller:ReplaceAllDataProvider(range(100))"), "");
        ScrollTo(300);
        ExpectWhole("refreshed");
        // Without a gap the 500 wide view holds 5 columns. 300 / 50 = 6 lines have passed, so the
        // first index in view is 6 × 5 = 30.
        EXPECT_TRUE(scroller->mListItem.contains(30)) << "the sixth line is shown at 300 down";
        EXPECT_EQ(Visible(), Range(scroller->mStartIndex, scroller->mEndIndex));
        engine::GameObject::DestroyImmediate(root);
    }
}

// A cell whose script failed leaves a gap inside the lines in view, with a shown cell on either
// side of it; the next move fills it.
TEST_F(QoScrollerLuaTest, AGapLeftByAFailedCellIsFilledAtTheNextMove) {
    Run("local base = Item.setData\n"
        "function Item.setData(t, d) if d == failing then failing = nil error('no data') end base(t, d) end\n"
        "scroller:SetItemRender(Item) scroller.DataProvider = range(10) failing = 43");
    // Entry 43 belongs to index 42. The hook clears failing before it raises, so the error comes
    // once and a later try at the same entry succeeds.
    ASSERT_NE(ErrorOf("scroller:ReplaceAllDataProvider(range(100))").find("no data"), std::string::npos);
    ASSERT_FALSE(scroller->mListItem.contains(42));
    // Checks that the walk went on past the failing cell, since a range that just ended early
    // would not leave a gap.
    ASSERT_TRUE(scroller->mListItem.contains(0) && scroller->mListItem.contains(44));
    // At 10 the view still covers the same nine lines of five, so no line comes in or goes out.
    // The missing cell is found just if each index in the range is checked.
    ScrollTo(10);
    EXPECT_EQ(scroller->mStartIndex, 0);
    EXPECT_EQ(scroller->mEndIndex, 44);
    EXPECT_EQ(Visible(), Range(0, 44));
    ExpectWhole("filled");
}

TEST_F(QoScrollerLuaTest, EveryMemberIsReachedByName) {
    // Gives SetMask something to replace. The numbers in the script follow from 100 lines of 50 in
    // a view of 400: a length of 5000 and a scroll distance of 4600. The timed moves are stopped
    // before a frame ends, so the content is still at 120 after them.
    root->AddComponent<engine::RectMask2D>();
    Run(R"(
        scroller:SetItemRender(Item) scroller.m_hLayout = false scroller.m_isControlWidth = false
        scroller.DataProvider = range(100)
        assert(scroller.m_item.name == "Cell" and scroller.LeftArrow == nil and scroller.RightArrow == nil)
        assert(scroller.mCurrentDir == Qolibs.ViewDirection.Vertical and scroller.mHasInited and not scroller.mIsDisable)
        assert(scroller.mContentSize == 5000 and scroller.mTotalScrollDistance == 4600)
        assert(scroller.mRowCount == 100 and scroller.mColumnCount == 1 and scroller:RealCol() == 1 and scroller.mIsSizeEnough)
        assert(scroller.mViewSize.y == 400 and scroller.mItemSize.x == 100 and scroller.mContentOffset.y == 0)
        assert(scroller.mLateTime == 0 and scroller.mPoolKey == "Item_Cell" and #scroller:GetDataProvider() == 100)
        assert(scroller.DataProvider[7] == 7 and scroller.m_gap.x == 0 and scroller.m_padding.top == 0)

        assert(scroller:IsInTop() and not scroller:IsInBottom() and scroller:IsInLeft() and scroller:IsInRight())
        scroller:JumpToBottom()
        assert(scroller:IsInBottom() and scroller:GetContent().anchoredPosition.y == 4600 and scroller.mTempVec.y == 4600)
        scroller:JumpToTop() assert(scroller:IsInTop())
        scroller:JumpToRight() scroller:JumpToLeft() assert(scroller:IsInLeft())
        scroller:ScrollToImmediately(10) assert(scroller:GetContent().anchoredPosition.y == 500)
        scroller:JumpToPosition(Engine.Vector2(0, 120)) assert(scroller:GetContent().anchoredPosition.y == 120)
        scroller:JumpToPosition(Engine.Vector2(0, 300), 0.5) scroller:StopTweenMove()
        scroller:SetItemIndex(3) scroller:SetItemIndex(3, 0) scroller:SetItemIndex(3, 0, 0) scroller:StopTweenMove()
        assert(scroller:GetContent().anchoredPosition.y == 120) -- the stopped moves went nowhere

        assert(#scroller:GetItemList() == scroller:GetItemListCount())
        local first = scroller:GetItemByIndex(0)
        assert(first:GetInstanceID() == scroller:GetItemLuaClsByIndex(0).go:GetInstanceID())
        local r = first:GetComponent("ItemRender")
        assert(r.gameObject:GetInstanceID() == first:GetInstanceID())
        assert(r:GetLuaRender() == scroller:GetItemLuaClsByIndex(0) and r.mLuaRender == r:GetLuaRender())
        take()
        r.Data = "five" assert(r.Data == "five" and r.mData == "five")
        r:OnInit() r:OnStart() r:Active() r:DeActive() r:OnDelete() r:SetLuaRender(r:GetLuaRender())
        assert(take() == "setData=five:1 onInit:1 onStart:1 active:1 deActive:1 onDelete:1 onInit:1")
        r.mData = 6 assert(r.Data == 6)

        clicks = 0
        scroller.onClick:AddListener(function() clicks = clicks + 1 end)
        scroller:OnPointerClick(nil) assert(clicks == 1)
        scroller:StopLayoutChange() assert(scroller.mStopLayoutChange)
        scroller:SetMask()
        scroller:ItemDeActive() scroller:ItemActive()
        scroller:ResetItem() assert(scroller:GetItemListCount() == 0)
        scroller:OnItemCreateAtIndex(4) assert(scroller:GetItemLuaClsByIndex(4).data == 5)
        scroller:CleanAllItem(true) assert(scroller.Count == 0)
    )");
    // SetMask takes the rectangle mask away and uses a Mask with an Image instead. The graphic is
    // hidden and does not catch pointer rays.
    EXPECT_EQ(root->GetComponent<engine::RectMask2D>(), nullptr);
    ASSERT_NE(root->GetComponent<engine::Mask>(), nullptr);
    EXPECT_FALSE(root->GetComponent<engine::Mask>()->showMaskGraphic());
    EXPECT_FALSE(root->GetComponent<engine::Image>()->raycastTarget());
    // Passing true to CleanAllItem destroys the cells; without it they would be waiting in the
    // shared pool and be counted here.
    EXPECT_EQ(GOPoolMgr::Instance()->GetLightWeightObjectCount(), 0) << "destroyed, not pooled";
}

}  // namespace
}  // namespace Qolibs
