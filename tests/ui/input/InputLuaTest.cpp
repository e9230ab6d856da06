// The click, long-press and drag components as the scripts reach them by name.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "ui/behaviour/EffectBtn.h"
#include "ui/behaviour/GyroscopeTool.h"
#include "ui/image/AutoRefImage.h"
#include "ui/layout/QoHorizontalAdapt.h"
#include "ui/support/UiAssets.h"
#include "ui/layout/QoHorizontalLayout.h"
#include "ui/raycast/QoRawImage.h"
#include "ui/ScriptedUiFixture.h"
#include "ui/input/DragUI.h"
#include "ui/input/EventClick.h"
#include "ui/input/LongPressOrClickEventTrigger.h"
#include "ui/input/LongTimeComponent.h"

namespace Qolibs {
namespace {

// Reaches the components from Lua by name and checks that what a script sets, calls or reads is
// the state the C++ side sees. SetUp puts the click, long-press, timing and drag components on one
// object, exposes it as the global o and keeps typed pointers to three of them. A test then runs a
// chunk with Run and checks the outcome through Eval or those pointers. Globals outlive their
// chunk, so results meant for a later Eval or Run must not be declared local. The last three tests
// build and expose objects of their own.
class InputLuaTest : public qotest::ScriptedUiFixture {
protected:
    void SetUp() override {
        ScriptedUiFixture::SetUp();
        engine::GameObject* object = UiObject("element", nullptr, {100, 100});
        overlay = object->AddComponent<engine::Image>();
        object->AddComponent<EventClick>();
        trigger = object->AddComponent<LongPressOrClickEventTrigger>();
        object->AddComponent<LongTimeComponent>();
        drag = object->AddComponent<DragUI>();
        Expose("o", object);
    }
    engine::Image* overlay = nullptr;
    LongPressOrClickEventTrigger* trigger = nullptr;
    DragUI* drag = nullptr;
};

TEST_F(InputLuaTest, EventClickMembers) {
    // The first click is made with no record and still runs the listener, taking n from 0 to 1.
    // RemoveClick comes before the second click, so that one, made with a real record while
    // piercing is on, must leave n at 1.
    Run("c = o:GetComponent('EventClick') n = 0 c:AddClick(function() n = n + 1 end)\n"
        "c:SetPierce(true) c:SetOnlyPenetrateEvent(true) c.m_passGraphic = o:GetComponent('Image')\n"
        "c:OnPointerClick(nil) c:RemoveClick() c:OnPointerClick(Engine.PointerEventData())");
    EXPECT_EQ(Eval<int>("n"), 1);
    EXPECT_TRUE(Eval<bool>("c.m_bePierce and c.m_isOnlyPenetrateEventClick"));
    EXPECT_TRUE(Eval<bool>("c.m_passGraphic ~= nil"));
    // The pass graphic's flag is back after the pierce search.
    EXPECT_TRUE(overlay->raycastTarget());
}

TEST_F(InputLuaTest, TriggerMembersAndTheRecordSeenByListeners) {
    // Lua gives each turn of the loop a fresh name, so the four listeners record their own event.
    // An entry such as "onClick:true" means the record was readable as g.EventData while that
    // listener ran.
    Run("g = o:GetComponent('LongPressOrClickEventTrigger') g.durationThreshold = 2\n"
        "g:SetIsPassEvent(true) g:SetPassTriggerLayerNum(3) seen = {}\n"
        "for _, name in ipairs({'onPointerDown', 'onPointerUp', 'onClick', 'onPointerExit'}) do\n"
        "  g[name]:AddListener(function() seen[#seen + 1] = name .. ':' .. tostring(g.EventData ~= nil) end) end\n"
        "d = Engine.PointerEventData() g:OnPointerDown(d) g:OnPointerUp(d) g:OnPointerClick(d) g:OnPointerExit(d)");
    EXPECT_EQ(Eval<std::string>("table.concat(seen, ' ')"),
              "onPointerDown:true onPointerUp:true onClick:true onPointerExit:true");
    EXPECT_EQ(trigger->durationThreshold, 2);
    EXPECT_EQ(trigger->mTriggerLayerNum, 3);
    EXPECT_TRUE(trigger->mIsPassEvent);
    // The record can be read during a handler but not afterwards: with the last handler returned,
    // the property is nil again.
    EXPECT_TRUE(Eval<bool>("g.EventData == nil"));
}

// The record a script reads or sets is its own copy: kept past the handler and across a
// collection, it still reads what was handled; the trigger keeps what was set after the script
// dropped it.
TEST_F(InputLuaTest, TheTriggerRecordIsCopiedInAndOut) {
    // Setting d to nil leaves the script no reference of its own to the record it passed in. Lua
    // runs a userdata's finalizer in one collection and frees its memory in a later one, hence the
    // two calls. The global kept must come through both.
    Run("g = o:GetComponent('LongPressOrClickEventTrigger')\n"
        "g.onClick:AddListener(function() kept = g.EventData end)\n"
        "local d = Engine.PointerEventData() d.position = Engine.Vector2(7, 8) g:OnPointerClick(d) d = nil\n"
        "collectgarbage() collectgarbage()");
    EXPECT_TRUE(Eval<bool>("kept ~= nil and kept.position.x == 7 and kept.position.y == 8"));
    // The opposite direction: the script hands over a record, then drops it. The trigger has to go
    // on answering 3, 4 from storage that the collector does not own.
    Run("local d = Engine.PointerEventData() d.position = Engine.Vector2(3, 4) g.EventData = d d = nil\n"
        "collectgarbage() collectgarbage()");
    EXPECT_TRUE(Eval<bool>("g.EventData.position.x == 3 and g.EventData.position.y == 4"));
    Run("g.EventData = nil");
    EXPECT_EQ(trigger->EventData(), nullptr);
}

TEST_F(InputLuaTest, LongTimeAndDragMembers) {
    // The same record serves the press and the drag, with its position changed in between. The
    // pointer goes from x 10 to x 30, so the element is expected to move by 30 - 10 = 20 from its
    // start at 0.
    Run("l = o:GetComponent('LongTimeComponent') l:SetMaxDis(4) l:SetEndTime(0.5)\n"
        "d = o:GetComponent('DragUI') n = 0 d:SetLazyDragCall(function() n = n + 1 end, 0.25) d.isHasLimit = false\n"
        "p = Engine.PointerEventData() p.position = Engine.Vector2(10, 0) d:OnPointerDown(p)\n"
        "p.position = Engine.Vector2(30, 5) d:OnDrag(p)");
    EXPECT_EQ(Eval<float>("l.mMaxDistance"), 4);
    EXPECT_EQ(Eval<float>("l.mEndTime"), 0.5f);
    // This has to be read before any frame runs, while the delayed call set with 0.25 is still
    // pending.
    EXPECT_TRUE(Eval<bool>("d.mIsLazying and not d:CheckIsLimit()"));
    EXPECT_EQ(drag->mLazyTime, 0.25f);
    EXPECT_EQ(Eval<float>("d.tempPos.x"), 0);
    EXPECT_EQ(drag->transform().localPosition().x, 20);
    // Frames must pass for the delay to run out. The count of 1 afterwards also shows that the
    // call is not repeated in the frames that follow.
    RunFrames(20);
    EXPECT_EQ(Eval<int>("n"), 1);
}

TEST_F(InputLuaTest, RawImageReportsTheHitTransformToTheScriptWithItsTable) {
    engine::GameObject* preview = engine::GameObject::Create("preview camera");
    // The camera stands back on the z axis and the box sits at the origin, so a ray through the
    // middle of the picture meets the box.
    preview->transform().SetPosition({0, 0, -10});
    auto* camera = preview->AddComponent<engine::Camera>();
    engine::GameObject* target = engine::GameObject::Create("target");
    target->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
    engine::GameObject* object = UiObject("raw", nullptr, {200, 100});
    auto* raw = object->AddComponent<QoRawImage>();
    // The camera is assigned by hand, so this test does not depend on the image finding one in the
    // scene.
    raw->mPreviewCamera = camera;
    Expose("r", object);
    // Nothing but the callback assigns the global name, so it tells whether the callback ran. With
    // false passed to CheckDrawRayLine it has to stay nil.
    Run("t = {} raw = r:GetComponent('QoRawImage')\n"
        "raw:SetEventCall(t, function(tbl, pos, hit) same = tbl == t x = pos.x y = pos.y name = hit.gameObject.name end)\n"
        "raw.mClickPosInRawImg = Engine.Vector2(0, 0) raw:CheckDrawRayLine(false)");
    EXPECT_TRUE(Eval<bool>("name == nil"));
    // The click position is set again so that this call has the same input as the first and
    // differs in its argument alone.
    Run("raw.mClickPosInRawImg = Engine.Vector2(0, 0) raw:CheckDrawRayLine(true)");
    EXPECT_TRUE(Eval<bool>("same"));
    EXPECT_EQ(Eval<std::string>("name"), "target");
    // The click position is counted from the image's middle, the reported one from its lower-left
    // corner. For the 200 by 100 image, 0, 0 becomes 0 + 100, 0 + 50.
    EXPECT_EQ(Eval<float>("x"), 100);
    EXPECT_EQ(Eval<float>("y"), 50);
}

TEST_F(InputLuaTest, LayoutHelperFieldsByName) {
    engine::GameObject* object = UiObject("layout", nullptr, {10, 10});
    object->AddComponent<QoHorizontalAdapt>();
    object->AddComponent<QoHorizontalLayout>();
    Expose("l", object);
    Run("a = l:GetComponent('QoHorizontalAdapt') a.m_gap = 4 a.m_layout = 2\n"
        "h = l:GetComponent('QoHorizontalLayout') h.m_maxX = 1 h.m_minX = 2 h.m_maxWidth = 3 h.m_minWidth = 4");
    EXPECT_EQ(object->GetComponent<QoHorizontalAdapt>()->m_layout, 2);
    EXPECT_EQ(object->GetComponent<QoHorizontalLayout>()->m_minWidth, 4);
    // Neither the script nor the test assigns these two fields, so a value here means the
    // components found their rect themselves.
    EXPECT_TRUE(Eval<bool>("a.mRectTransform ~= nil and h.mRectTransform ~= nil"));
}

TEST_F(InputLuaTest, SmallBehavioursByName) {
    qotest::UiAssets assets;
    // The sprite names are the two keys handed to ReOnValueChange below.
    assets.Sprite("on", 8, 8);
    assets.Sprite("off", 8, 8);
    engine::GameObject* object = UiObject("toggle", nullptr, {10, 10});
    auto* image = object->AddComponent<AutoRefImage>();
    auto* toggle = object->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(image);
    object->AddComponent<GyroscopeTool>();
    object->AddComponent<EffectBtn>();
    Expose("b", object);
    // Switching off first makes the last assignment a real change whatever state the toggle began
    // in. It ends switched on, so the image must hold the key "on".
    Run("Qolibs.TotggleUtil.ReOnValueChange(b:GetComponent('Toggle'), 'on', 'off', true)\n"
        "b:GetComponent('Toggle').isOn = false b:GetComponent('Toggle').isOn = true\n"
        "g = b:GetComponent('GyroscopeTool') g:SetSpeed(3)\n"
        "e = b:GetComponent('EffectBtn') downs = 0 e.onDown:AddListener(function() downs = downs + 1 end)\n"
        "len = Qolibs.EffectBtn.GetAnimatorLength(nil, 'fx_ui_button_click_Enter')");
    EXPECT_EQ(image->GetImgKey(), "on");
    EXPECT_EQ(Eval<float>("g.Speed"), 3);
    // Asking for a clip length with no animator gives 0 instead of an error.
    EXPECT_EQ(Eval<float>("len"), 0);
    // The listener added from Lua is counted on the C++ event, so both sides hold the same event
    // object and not a copy.
    EXPECT_EQ(object->GetComponent<EffectBtn>()->onDown().listenerCount(), 1);
}

}  // namespace
}  // namespace Qolibs
