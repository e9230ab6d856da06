// The arc list, the carousel and nested scroll views, with script callbacks set by name and the
// engine's frames moving the items.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptedUiFixture.h"
#include "core/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/list/ArcScrollListView.h"
#include "ui/list/PenetrateScrollRect.h"
#include "ui/list/ScrollEffect.h"
#include "ui/list/ScrollEffectItem.h"

namespace Qolibs {
namespace {

// Drives three kinds of scrolling views through pointer events, scripts and engine frames, and
// checks where their items end up. Script callbacks made by hear() append a word and an index to
// one shared Lua list, and Heard() returns that list and empties it, so each check covers the
// events since the previous one. Positions and speeds are worked out for frames of 1/60 second.
// The arc list and carousel fixtures build the objects and hand them to the script by name, while
// the nested scroll tests build their own. The last tests go through the members of each class
// from Lua.
class SelectorsTest : public qotest::ScriptedUiFixture {
protected:
    void SetUp() override {
        ScriptedUiFixture::SetUp();
        // take() joins the entries with spaces and starts a new list, so the order of events is
        // part of what a test compares.
        Run("heard = {} function hear(what) return function(i) heard[#heard + 1] = what .. i end end "
            "function take() local s = table.concat(heard, ' ') heard = {} return s end");
    }
    // Calling this without using the result drops the events of the preparation.
    std::string Heard() { return Eval<std::string>("take()"); }
};

class ArcListTest : public SelectorsTest {
protected:
    // An arc list of radius 200 over items 50 high, 10 apart, heard by the script; enabled at
    // once unless told otherwise.
    void SetUp() override {
        SelectorsTest::SetUp();
        holder = UiObject("Arc", nullptr, {400, 600});
        // Inactive before the component is added, so that enabling, which does the first build,
        // waits until the fields below are set. It stays inactive here: each test activates it and
        // so decides whether the data or the enabling comes first.
        holder->SetActive(false);
        content = UiObject("Content", &holder->transform(), {400, 600})->GetComponent<engine::RectTransform>();
        engine::GameObject* item = UiObject("ItemTemplate", &holder->transform(), {100, 50});
        arc = holder->AddComponent<ArcScrollListView>();
        arc->radius = 200;
        // With items 50 high this makes a step of 60 from one item to the next, the number behind
        // the positions in the tests.
        arc->space = 10;
        arc->content = content;
        arc->itemTemplate = item;
        Expose("holder", holder);
        Run("arc = holder:GetComponent('ArcScrollListView') arc.SelectEvent = hear('select') "
            "arc.DragSelectEvent = hear('drag') arc.TopDragEvent = hear('top') arc.BottomDragEvent = hear('bottom')");
    }
    // The end of a drag starts the items moving towards the selection. Stopping them keeps them
    // where they are, so that the next drag starts from known places.
    void StopTweens() {
        for (const auto& item : arc->itemList) item->playTween = false;
    }
    // Measured from the centre line: positive is above it, and the selected item comes to rest at
    // 0.
    float Y(int i) const { return arc->itemList[static_cast<std::size_t>(i)]->transform().localPosition().y; }
    // Moves every item by dy at once.
    void Shift(float dy) {
        for (const auto& item : arc->itemList) item->PlaceAt(item->transform().localPosition().y + dy);
    }
    // toYs are pointer positions, not distances, so a repeated value holds the pointer still. The
    // frame after each step lets the items move before the next event reads them, and the drag
    // ends at the last position.
    void Drag(float fromY, std::vector<float> toYs) {
        engine::PointerEventData event;
        event.position = {0, fromY};
        arc->OnBeginDrag(event);
        for (float y : toYs) {
            event.position.y = y;
            arc->OnDrag(event);
            RunFrames(1);
        }
        arc->OnEndDrag(event);
    }

    engine::GameObject* holder = nullptr;
    engine::RectTransform* content = nullptr;
    ArcScrollListView* arc = nullptr;
};

TEST_F(ArcListTest, ItemsLieOnTheArcAroundTheSelection) {
    Run("arc.dataCount = 5 arc.MaxSelectIndex = 5 holder:SetActive(true)");  // the first build at enabling
    // The x offset is sqrt(radius² - y²) - radius. For y = 120 that is sqrt(40000 - 14400) - 200 =
    // 160 - 200 = -40, the same above and below. At the radius or beyond it the offset is 0.
    for (auto [y, x] : std::vector<std::pair<float, float>>{{120, -40}, {-120, -40}, {0, 0}, {200, 0}, {-250, 0}}) {
        EXPECT_NEAR(arc->GetPos_X(y), x, 1e-3) << y;
    }
    // Enabled with its data in place, the list starts at the middle item: 5 / 2 = 2.
    EXPECT_EQ(arc->selectIndex, 2);
    EXPECT_EQ(Heard(), "select2");
    ASSERT_EQ(arc->itemList.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // Item 0 is the highest at 120, item 2 lies on the line at 0 and item 4 is at -120.
        EXPECT_FLOAT_EQ(Y(i), 60.0f * (2 - i)) << i;
        EXPECT_NEAR(arc->itemList[i]->transform().localPosition().x, arc->GetPos_X(Y(i)), 1e-4);
        EXPECT_EQ(arc->itemList[i]->gameObject()->name(), "Item_" + std::to_string(i));
    }
    EXPECT_FALSE(arc->itemTemplate->activeSelf()) << "the template is kept hidden";

    // Shrinking hides the surplus items and keeps them in the list, so itemList can be longer than
    // the data. Both calls keep the selection at 2 and report it again.
    Run("arc:SetData(6) arc:SetData(4)");
    EXPECT_FALSE(arc->itemList[4]->gameObject()->activeSelf());
    EXPECT_FALSE(arc->itemList[5]->gameObject()->activeSelf());
    EXPECT_TRUE(arc->itemList[3]->gameObject()->activeSelf());
    EXPECT_EQ(Heard(), "select2 select2");
}

TEST_F(ArcListTest, AListEnabledBeforeItHasDataSelectsTheFirstItemForGood) {
    // With no data the middle is 0, and that selection stays when the data arrives: item 0 lies on
    // the line and the others hang below it, the last at -4 * 60 = -240.
    holder->SetActive(true);
    EXPECT_EQ(arc->selectIndex, 0);
    Run("arc:SetData(5)");
    EXPECT_EQ(arc->selectIndex, 0);
    EXPECT_FLOAT_EQ(Y(0), 0);
    EXPECT_FLOAT_EQ(Y(4), -240);
    EXPECT_EQ(Heard(), "select0 select0");
}

TEST_F(ArcListTest, SelectingClampsToTheSelectableItemsAndSnapsAtTheSnapSpeed) {
    holder->SetActive(true);
    Run("arc:SetData(0) arc:SetData(5)");
    // Drops the selections reported while the list was built.
    Heard();
    Run("arc.SelectIndex = 99");
    // Five selectable items make 4 the highest index.
    EXPECT_EQ(arc->selectIndex, 4);
    EXPECT_EQ(Heard(), "select4");
    // The speed is the distance over the time: item 4 is 4 * 60 = 240 away and is to arrive in
    // 0.25 seconds, so 960 a second. Every item gets the same speed and the spacing holds.
    EXPECT_FLOAT_EQ(arc->itemList[0]->tweenSpeed, 240 / 0.25f);
    RunFrames(1);
    // One frame covers 960 / 60 = 16.
    EXPECT_NEAR(Y(4), -240 + 16, 1e-3);
    // With the first frame that makes 15, and 15 * 16 = 240 is the whole way.
    RunFrames(14);
    EXPECT_FLOAT_EQ(Y(4), 0);
    EXPECT_FLOAT_EQ(Y(0), 240);
    EXPECT_FALSE(arc->itemList[4]->playTween);

    Run("arc.SelectIndex = -3");
    // Clamped at the lower end as well.
    EXPECT_EQ(arc->selectIndex, 0);
    Run("arc.MaxSelectIndex = 9");  // more than there are items: not taken
    EXPECT_EQ(arc->maxSelectIndex, 5);
    Run("arc.MaxSelectIndex = 0 arc.SelectIndex = 2");
    EXPECT_EQ(arc->selectIndex, 0) << "nothing selectable";
    // Leaves a gap in the list, since the component still has an entry for the destroyed item.
    engine::Object::DestroyImmediate(arc->itemList[3]->gameObject());
    Run("arc.MaxSelectIndex = 5 arc.SelectIndex = 3");
    EXPECT_EQ(arc->selectIndex, 0) << "a missing item is not selected";
    // From the -3 above. The refused selections after it called nothing back.
    EXPECT_EQ(Heard(), "select0");
    Drag(0, {-50, 50});  // reads no missing item
}

TEST_F(ArcListTest, EdgeCallbacksFireOncePerDragAndADragSelectsTheNearestItem) {
    Run("arc.dataCount = 5 arc.MaxSelectIndex = 5 holder:SetActive(true)");
    Heard();
    // Item 0 goes from 120 to -10, so the whole list is below the line.
    Shift(-130);  // item 0 below the centre line
    Drag(0, {-10, -20, -30});
    // No drag event is heard, and the end goes back to 2 although item 0 is nearest to the line:
    // beyond the edge a drag does not change the selection.
    EXPECT_EQ(Heard(), "top0 select2") << "once, then the end snaps the selection";
    StopTweens();
    Drag(0, {-10, -20});
    EXPECT_EQ(Heard(), "top0 select2") << "allowed again in the next drag";

    StopTweens();
    // Puts the last item at 10 and the others above it. The bottom event carries the number of
    // items, 5, where the top event carries 0.
    Shift(10 - Y(4));  // the last item above the centre line
    Drag(0, {10, 20});
    EXPECT_EQ(Heard(), "bottom5 select2");

    StopTweens();
    // With this factor the items move as far as the pointer does.
    arc->factor = 1;
    Shift(-Y(2));  // item 2 on the centre line, items 60 apart
    // The second step does not move the pointer. It is there to read the places after the first:
    // item 2 is now at -50 and item 1 at 60 - 50 = 10, so item 1 is the nearest.
    Drag(0, {-50, -50});
    EXPECT_EQ(Heard(), "drag2 drag1 select1") << "the first event reads the places before the move";
    EXPECT_FLOAT_EQ(Y(1), 10);
    // Item 1 is 10 away and has 0.25 seconds, which makes 40 a second and 15 frames.
    EXPECT_FLOAT_EQ(arc->itemList[0]->tweenSpeed, 10 / 0.25f);
    RunFrames(15);
    EXPECT_NEAR(Y(1), 0, 1e-4);
    // The x offset follows the arc while the items move, not just when they are placed.
    EXPECT_NEAR(arc->itemList[0]->transform().localPosition().x, arc->GetPos_X(Y(0)), 1e-4);
}

class CarouselTest : public SelectorsTest {
protected:
    void SetUp() override {
        SelectorsTest::SetUp();
        engine::GameObject* view = UiObject("Viewport", nullptr, {800, 200});
        contentObject = UiObject("Content", &view->transform(), {2000, 200});
        // The component sits on an object of its own and reaches the viewport and the content
        // through its fields.
        effectObject = engine::GameObject::Create("Carousel");
        effect = effectObject->AddComponent<ScrollEffect>();
        effect->Viewport = view->GetComponent<engine::RectTransform>();
        effect->content = contentObject->GetComponent<engine::RectTransform>();
        effect->minScale = 0.5f;
        effect->maxScale = 1.5f;
        Expose("carousel", effectObject);
        Run("carousel = carousel:GetComponent('ScrollEffect') items = {}");
    }
    // Makes one item at each x, collects them in the Lua table and passes that over in one call.
    // The callback gets the index plus one, so "picked1" is the item with index 0.
    void Items(const std::vector<float>& xs) {
        for (float x : xs) {
            engine::GameObject* item = UiObject("Item", &contentObject->transform(), {50, 50});
            item->GetComponent<engine::RectTransform>()->SetAnchoredPosition({x, 0});
            Expose("item", item);
            Run("items[#items + 1] = item");
        }
        Run("carousel:setList(items, hear('picked'), {})");
    }
    float Scale(int i) const { return effect->itemList[static_cast<std::size_t>(i)]->transform().localScale().x; }

    engine::GameObject* contentObject = nullptr;
    engine::GameObject* effectObject = nullptr;
    ScrollEffect* effect = nullptr;
};

TEST_F(CarouselTest, ItemsScaleByTheirDistanceFromTheCentreAndTheFirstFrameCentresTheSelection) {
    Items({50, 100, 250, 400, 450, 500, 600});
    // setList gives the smallest scale to all of them. The distances are first looked at in a
    // frame.
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(Scale(i), 0.5f) << i;
    RunFrames(1);
    // The centre is at 400, half of the viewport's 800, and the content has not moved yet. On the
    // left the scale falls from 1.5 to 0.5 over 300, so 250 is halfway and gets 1.0. On the right
    // it falls over 100, so 450 gets 1.0. Further out it stays at 0.5.
    const float expected[] = {0.5f, 0.5f, 1.0f, 1.5f, 1.0f, 0.5f, 0.5f};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(Scale(i), expected[i], 1e-5) << i;
    EXPECT_EQ(Heard(), "picked1");
    EXPECT_FALSE(effect->isInit);
    RunFrames(1);
    // Item 0 is at 50 in the content, so the content has to move by 350 to bring it to 400.
    EXPECT_NEAR(contentObject->transform().localPosition().x, 400 - 50, 1e-3);
    // The flag is set while a move runs, in spite of its name.
    EXPECT_FALSE(effect->isCanCallBack) << "the end of the move makes it idle";
    EXPECT_EQ(effectObject->GetComponent<ScrollEffectItem>(), nullptr);
    EXPECT_EQ(effect->itemList[3]->GetComponent<ScrollEffectItem>()->getCurIndex(), 3);
}

TEST_F(CarouselTest, NextAndPreviousWaitForTheMoveAndStopAtTheEnds) {
    Items({100, 300, 500});
    // Enough frames for the first centring to end. Until then a click would be ignored.
    RunFrames(3);
    Heard();
    Run("carousel:onClickLastHandler()");
    EXPECT_EQ(Heard(), "") << "no item before the first";
    Run("carousel:onClickNextHandler() carousel:onClickNextHandler()");
    EXPECT_EQ(Heard(), "picked2") << "the second click comes while the first move runs";
    // Thirteen frames, about 0.22 seconds, let a move run out so that the next click counts.
    RunFrames(13);
    Run("carousel:onClickNextHandler()");
    EXPECT_EQ(Heard(), "picked3");
    RunFrames(13);
    Run("carousel:onClickNextHandler()");
    EXPECT_EQ(Heard(), "") << "next on the last item does nothing";
    EXPECT_EQ(effect->selectIndex, 2);

    const float x = contentObject->transform().localPosition().x;
    // The index is not held to the list: the callback gets 9 + 1 = 10.
    Run("carousel:onRunTweenBySelectindex(9)");
    EXPECT_EQ(Heard(), "picked10") << "a selection without an item still calls back";
    RunFrames(13);
    EXPECT_FLOAT_EQ(contentObject->transform().localPosition().x, x) << "but moves nothing";
    EXPECT_FALSE(effect->isCanCallBack);
    // The getter gives the opposite of the field of nearly the same name: true when idle, while
    // the field is false.
    Run("assert(carousel:getIsCanCallBack())");
}

TEST_F(CarouselTest, AViewportWithoutWidthLeavesTheScales) {
    // Set before the items are handed over, so that no frame sees a usable width. The frames then
    // neither scale nor centre nor call back.
    effect->Viewport->SetSizeDelta({0, 200});
    Items({0, 10});
    RunFrames(3);
    EXPECT_FLOAT_EQ(Scale(0), 0.5f);
    EXPECT_FLOAT_EQ(Scale(1), 0.5f);
    EXPECT_EQ(Heard(), "");
}

class NestedScrollTest : public SelectorsTest {};

TEST_F(NestedScrollTest, EachViewTakesTheDragAlongItsOwnAxis) {
    struct Case {
        bool innerHorizontal, outerHorizontal;
        engine::Vector2 delta;
    };
    // The expected delta is what remains of {5, 7} after both views. Each one clears the axis it
    // does not scroll, so crossed axes leave nothing and equal axes leave their shared part.
    const Case cases[] = {
        {true, false, {0, 0}},
        {false, true, {0, 0}},
        {true, true, {5, 0}},
        {false, false, {0, 7}},
    };
    for (const Case& c : cases) {
        engine::GameObject* outer = UiObject("Outer", nullptr, {400, 400});
        auto* outerScroll = outer->AddComponent<engine::ScrollRect>();
        outerScroll->SetHorizontal(c.outerHorizontal);
        outerScroll->SetVertical(!c.outerHorizontal);
        auto* outerContent = UiObject("OuterContent", &outer->transform(), {2000, 2000})->GetComponent<engine::RectTransform>();
        outerScroll->SetContent(outerContent);
        engine::GameObject* inner = UiObject("Inner", &outerContent->transform(), {200, 200});
        // Has to be there before PenetrateScrollRect is added, which looks up its own view and the
        // parent's at that moment.
        auto* innerScroll = inner->AddComponent<engine::ScrollRect>();
        innerScroll->SetHorizontal(c.innerHorizontal);
        innerScroll->SetVertical(!c.innerHorizontal);
        auto* pass = inner->AddComponent<PenetrateScrollRect>();
        // Found two levels up, past the content object that lies between the views.
        EXPECT_EQ(pass->mParentScroll.get(), outerScroll);
        engine::PointerEventData drag;
        // Begins at the origin, so the position set below is a real movement for the parent.
        pass->OnBeginDrag(drag);
        drag.delta = {5, 7};
        drag.position = {5, 7};
        pass->OnDrag(drag);
        EXPECT_EQ(drag.delta, c.delta) << c.innerHorizontal << c.outerHorizontal;
        // True for the crossed axes too, where the delta ended as zero.
        EXPECT_NE(outerContent->anchoredPosition(), (engine::Vector2{})) << "the parent scrolled";
        pass->OnEndDrag(drag);
    }
}

TEST_F(NestedScrollTest, WithoutEitherScrollViewTheProblemIsLoggedAndNothingPasses) {
    qotest::LogCapture log;
    engine::GameObject* bare = UiObject("Bare", nullptr, {100, 100});
    auto* noOwn = bare->AddComponent<PenetrateScrollRect>();
    // Without a view of its own the component stops there. The count for the parent's message
    // below covers both objects and is still one.
    EXPECT_EQ(log.Count(engine::LogType::Error, "没有获取的Scroll Rect"), 1);
    engine::GameObject* lone = UiObject("Lone", nullptr, {100, 100});
    lone->AddComponent<engine::ScrollRect>();
    auto* noParent = lone->AddComponent<PenetrateScrollRect>();
    EXPECT_EQ(log.Count(engine::LogType::Error, "没有获取父对象的Scroll Rect"), 1);
    // Neither component has both views, so the drag steps must do without them and leave the event
    // as it was.
    for (PenetrateScrollRect* pass : {noOwn, noParent}) {
        engine::PointerEventData drag;
        drag.delta = {5, 7};
        pass->OnBeginDrag(drag);
        pass->OnDrag(drag);
        pass->OnEndDrag(drag);
        EXPECT_EQ(drag.delta, (engine::Vector2{5, 7}));
    }
}

}  // namespace
}  // namespace Qolibs

namespace Qolibs {
namespace {

TEST_F(ArcListTest, EveryMemberIsReachedByName) {
    // No frame runs inside this script, so the items do not move after the drag to -20. The
    // selected item is still on the line at the end of the drag, there is no distance to cover,
    // and tweenSpeed keeps its value. RunTween(30, -90) then shows that the target is relative to
    // the current place and that the speed loses its sign. Lua lists count from 1, so itemList[1]
    // is Item_0, while selectIndex counts from 0.
    Run(R"(
        arc.dataCount = 3 arc.MaxSelectIndex = 3 arc.space = 10 arc.radius = 200 arc.factor = 1 arc.tweenTime = 0.5
        holder:SetActive(true)
        assert(arc.dataCount == 3 and arc.space == 10 and arc.radius == 200 and arc.factor == 1 and arc.tweenTime == 0.5)
        assert(arc.content.gameObject.name == "Content" and arc.itemTemplate.name == "ItemTemplate")
        assert(arc.circlePos.x == -200 and arc.itemSize.y == 50 and arc.contentSize.y == 600)
        assert(arc.selectIndex == 1 and arc.SelectIndex == 1 and arc.maxSelectIndex == 3 and arc.MaxSelectIndex == 3)
        assert(arc.isCanCallBottomDragEvent and arc.isCanCallTopDragEvent and not arc.canDrag and arc.curVerticalValue == 0)
        assert(math.abs(arc:GetPos_X(120) + 40) < 1e-4 and #arc.itemList == 3 and arc.itemList[1].name == "Item_0")
        local drag = Engine.PointerEventData()
        drag.position = Engine.Vector2(0, 0) arc:OnBeginDrag(drag)
        drag.position = Engine.Vector2(0, -20) arc:OnDrag(drag)
        assert(arc.canDrag and arc.curVerticalValue == -20 and arc.lateDragPos.y == -20)
        arc:OnEndDrag(drag) assert(not arc.canDrag)
        assert(arc.SelectEvent ~= nil and arc.DragSelectEvent ~= nil and arc.TopDragEvent ~= nil and arc.BottomDragEvent ~= nil)
        arc:deActive()
        assert(arc.SelectEvent == nil and arc.DragSelectEvent == nil and arc.TopDragEvent == nil and arc.BottomDragEvent == nil)

        local item = arc.itemList[1]:GetComponent("ArcScrollItem")
        assert(item.ListView.radius == 200 and item.tweenSpeed == 300)  -- no snap: the selected item stayed on the line
        item:RunTween(30, -90)
        assert(item.playTween and item.tweenSpeed == 90 and item.tween_PosY == item.gameObject.transform.localPosition.y + 30)
        item.playTween = false item.tweenSpeed = 5 item.tween_PosY = 1 item.ListView = arc
    )");
    // In order: the build at enabling with the middle item 3 / 2 = 1, the drag step, and the end
    // of the drag.
    EXPECT_EQ(Heard(), "select1 drag1 select1");
}

TEST_F(CarouselTest, EveryMemberIsReachedByName) {
    // Two items, so index 0 and index 1 are also the two ends where the arrows change.
    Items({100, 300});
    engine::GameObject* left = engine::GameObject::Create("Left");
    engine::GameObject* right = engine::GameObject::Create("Right");
    Expose("left", left);
    Expose("right", right);
    // With no frames running, a move does not come to its end, so the script sets isCanCallBack to
    // false itself before a step that has to find the carousel idle. Beginning a drag clears the
    // flag and dragging sets it.
    Run(R"(
        carousel.scaleRegion = 0.5 carousel.isSlide = true carousel.minScale = 0.5 carousel.maxScale = 1.5
        carousel.LeftArrow = left carousel.RightArrow = right carousel.isInit = false
        assert(carousel.scaleRegion == 0.5 and carousel.isSlide and carousel.minScale == 0.5 and carousel.maxScale == 1.5)
        assert(carousel.Viewport.gameObject.name == "Viewport" and carousel.content.gameObject.name == "Content")
        assert(carousel.LeftArrow.name == "Left" and carousel.RightArrow.name == "Right" and not carousel.isInit)
        assert(#carousel.itemList == 2 and carousel.mChangeCallFun ~= nil and not carousel.isCanCallBack)
        carousel:setSelectIndex(1) assert(carousel:getSelectIndex() == 1 and carousel.selectIndex == 1)
        carousel:onClickLastHandler()
        assert(carousel.selectIndex == 0 and not carousel:getIsCanCallBack() and carousel.isCanCallBack)
        assert(not left.activeSelf and right.activeSelf)
        carousel.isCanCallBack = false
        carousel:onRunTweenBySelectindex(1, 0.1) carousel:RunTweenHandler() carousel:RunTweenHandler(0.3)
        carousel.isCanCallBack = false carousel:onClickNextHandler()
        carousel:SetLuaCall(hear('other'), {}) carousel:onRunTweenBySelectindex(0)
        local drag = Engine.PointerEventData()
        carousel:OnBeginDrag(drag) assert(not carousel.isCanCallBack)
        carousel:OnDrag(drag) assert(carousel.isCanCallBack)
        carousel:OnEndDrag(drag)

        local item = carousel.itemList[2]:GetComponent("ScrollEffectItem")
        assert(item:getCurIndex() == 1 and item.ListView.minScale == 0.5)
        item:RunTween(1.25) assert(item.curScale == 1.25 and carousel.itemList[2].transform.localScale.x == 1.25)
        item.curScale = 2 assert(item.curScale == 2)
        item:setCurIndex(1) item:setListView(carousel)
        carousel.isCanCallBack = false item:onClickTween() assert(carousel.selectIndex == 1 and carousel.isCanCallBack)
        carousel:OnClearAllItem() assert(#carousel.itemList == 0)
    )");
    // setSelectIndex reports nothing: the first entry is the step back to index 0, the second the
    // direct choice of index 1. The next click on the last item adds nothing. After SetLuaCall the
    // new callback is heard in place of the old.
    EXPECT_EQ(Heard(), "picked1 picked2 other1 other1");
}

TEST_F(NestedScrollTest, TheDragStepsAreReachedByName) {
    engine::GameObject* outer = UiObject("Outer", nullptr, {400, 400});
    // The outer view is left with the vertical axis and the inner one below with the horizontal,
    // so the steps run with crossed axes.
    outer->AddComponent<engine::ScrollRect>()->SetHorizontal(false);
    engine::GameObject* inner = UiObject("Inner", &outer->transform(), {200, 200});
    inner->AddComponent<engine::ScrollRect>()->SetVertical(false);
    inner->AddComponent<PenetrateScrollRect>();
    Expose("inner", inner);
    // The three steps are called in the order of a real drag, on an event with its default values.
    // The results are checked in the tests above; here it matters that the names are found.
    Run("local pass = inner:GetComponent('PenetrateScrollRect') local drag = Engine.PointerEventData() "
        "pass:OnBeginDrag(drag) pass:OnDrag(drag) pass:OnEndDrag(drag) assert(pass.gameObject.name == 'Inner')");
}

}  // namespace
}  // namespace Qolibs
