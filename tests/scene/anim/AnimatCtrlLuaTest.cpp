// AnimatCtrl, its animator and ModelAnimatAttr as the scripts reach them: every member name, the
// optional trailing arguments, callbacks in both directions and the destroyed component.
#include <gtest/gtest.h>

#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaGameObject.h"
#include "scene/ModelAnimatAttr.h"
#include "scene/anim/AnimatCtrlFixture.h"
#include "scene/lua/wrap_scene.h"

namespace Qolibs::testing {
namespace {

// The scripts see one live character: the C++ side builds and wakes it, and the globals hero, ctrl
// and H lead the chunks to it.
class AnimatCtrlLuaTest : public AnimatCtrlFixture {
protected:
    void SetUp() override {
        AnimatCtrlFixture::SetUp();
        ctrl->gameObject()->AddComponent<ModelAnimatAttr>()->m_jumpTime = 0.5f;
        Wake(ctrl);
        // Both registrations come before the environment is made, and hero is set before the chunk
        // that looks up its component.
        engine::LuaGameObject::Register();
        RegisterSceneLua();
        env.emplace();
        env->Global().Set("hero", env->MakeOwnedRef(std::make_unique<engine::LuaGameObject>(ctrl->gameObject())));
        Run("ctrl = hero:GetComponent('AnimatCtrl') H = Engine.Animator.StringToHash");
    }
    // The environment goes first, so its references to the character are gone before the scene is
    // torn down.
    void TearDown() override {
        env.reset();
        AnimatCtrlFixture::TearDown();
    }
    void Run(const std::string& chunk) { env->DoString(chunk, "test"); }
    // Wraps the text in an assignment to the global __v and reads that back, so it takes a single
    // expression; statements go through Run.
    template <class T>
    T Eval(const std::string& expression) {
        Run("__v = " + expression);
        return env->Global().Get<T>("__v");
    }
    std::optional<engine::LuaEnv> env;
};

TEST_F(AnimatCtrlLuaTest, EveryMemberIsReachableByItsName) {
    const char* members[] = {
        "SetupWithData", "SetDynamicClipRootPath", "SetDynamicClipName01", "SetDynamicClipName", "SetTriggerHashToState",
        "ClearClipNameCfg", "HaveDynamicClipCfg", "HaveClipWithHash", "HaveClipWithTriggerHash", "LoadClipWithHash",
        "LoadClipWithAniName", "LoadClipWithTriggerHash", "LoadClipOtherBind", "SetPreLoad", "PreLoadAllBindClip",
        "LoadAsynAniHash", "LoadAsynAniName", "LoadAsynAniHashArray", "LoadAsynAniNameArray", "Play", "PlayHash",
        "PlayFade", "PlayFadeHash", "PlayTriggerCond", "Play_Layer2", "SetStateEvent", "AddNeedCallHash", "_StateStart",
        "_StateEnd", "AddFrameCallEvent", "SetFrameEventCall", "CallFrameEvent", "GetTotalFrameCount", "GetAniLenght",
        "GetAniCurFrame", "GetSpeed", "SetSpeed", "Pause", "Stop", "Resume", "IsPlaying", "IsPlayingShortNameHash",
        "GetCurDeltaTime", "SetIntCondtion", "SetBoolCondtion", "SetTriggerCondtion", "ResetTriggers", "GetAnimation",
        "LoadAnimatCtrlSameClip", "SetEnvironmentState", "CleanUp"};
    // The type is checked without calling the member; a missing name would give nil, and the
    // message shows which one it was.
    for (const char* member : members) EXPECT_TRUE(Eval<bool>(std::string("type(ctrl.") + member + ") == 'function'")) << member;
    EXPECT_TRUE(Eval<bool>("Qolibs.AnimatCtrl.ResLoader == nil"));  // the test loader is no resource cache
    EXPECT_TRUE(Eval<bool>("ctrl.m_animatorController ~= nil and ctrl.m_bindData == nil"));
    EXPECT_EQ(Eval<int>("Qolibs.AnimatCtrl.AnimCallKey(12, 'Hit').frameKey"), 12);
    EXPECT_EQ(Eval<int>("Qolibs.AnimatCtrl.DictionaryKIntVHashClip().Count"), 0);
    EXPECT_EQ(Eval<double>("hero:GetComponent('ModelAnimatAttr').m_jumpTime"), 0.5);
    // The hash is pinned as a number, so a change in the hash function shows here even if both
    // languages still agree. It fits a signed 32-bit int.
    EXPECT_EQ(Eval<int>("H('Idle')"), 2081823275);
}

TEST_F(AnimatCtrlLuaTest, ScriptsPlayFadeAndHearCallbacksThroughTheRegisteredNames) {
    // The component must have started: before that, PlayHash would park the state and report
    // false.
    RunFrames(1);
    Run(R"(
        heard = {}
        ctrl:SetStateEvent(function(h) heard[#heard + 1] = 'start ' .. h end, nil)
        ctrl:PlayHash(H('Attack'), function(ok) heard[#heard + 1] = 'played ' .. tostring(ok) end)
        ctrl:_StateStart(7)
        ctrl:PlayFade('Idle', 0.5)
        -- Attack has two loaded clips: each report of the load gives the length.
        ctrl:GetAniLenght('Attack', function(l) heard[#heard + 1] = 'length ' .. l end)
        ctrl:LoadAsynAniNameArray({'Idle', 'Jump'}, function() heard[#heard + 1] = 'preloaded' end)
        ctrl:ResetTriggers()
        ctrl:SetSpeed(2)
        ctrl.enabled = false
        result = table.concat(heard, ',')
    )");
    // Attack's two entries give two played reports and two lengths of 2.0, the real clip's. The
    // start event heard is the one sent by hand with 7, and the preload calls back once for both
    // names.
    EXPECT_EQ(Eval<std::string>("result"), "played true,played true,start 7,length 2.0,length 2.0,preloaded");
    // No frame has run since PlayFade, so the fade from Attack to Idle is still open and Idle is
    // the next state.
    EXPECT_TRUE(Eval<bool>("ctrl:GetAnimation():IsInTransition(0)"));
    EXPECT_EQ(Eval<int>("ctrl.mAnimator:GetNextAnimatorStateInfo(0).shortNameHash"), kIdle);
    EXPECT_EQ(Anim().speed(), 2);
    EXPECT_FALSE(ctrl->enabled());
    // A direct play on the animator ends the open fade: Jump is current at once.
    Run("ctrl:GetAnimation():Play(H('Jump'), 0, 0.25)");
    EXPECT_EQ(CurrentState(), kJump);

    // The script still holds ctrl after its component is gone; using it must raise a Lua error
    // that pcall can catch.
    engine::Object::DestroyImmediate(ctrl);
    EXPECT_TRUE(Eval<bool>("not pcall(function() ctrl:Play('Idle') end)"));
}

}  // namespace
}  // namespace Qolibs::testing
