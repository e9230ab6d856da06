// The legacy clip helpers as the scripts reach them: every member by name, clips crossing as
// assets, the engine's clip player and its states, and the timeline helper's table.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/render/Camera.h"
#include "resources/cache/ResMgr.h"
#include "resources/support/FakeLoader.h"
#include "scene/SceneScriptFixture.h"
#include "scene/anim/AnimPreview.h"
#include "scene/anim/TimeLineController.h"

namespace {

using Qolibs::ResMgr;

class ClipsLuaTest : public qotest::SceneScriptFixture {
protected:
    void SetUp() override {
        SceneScriptFixture::SetUp();
        loader->assets["fx/open.anim"] = std::make_shared<engine::AnimationClip>("open", 0.5f, 30.0f, false);
        // The cache is one instance for the whole process, so what is set here has to be undone in
        // TearDown.
        ResMgr::Ins()->SetLoader(loader);
        prop = engine::GameObject::Create("prop");
        env->Global().Set("prop", env->MakeOwnedRef(std::make_unique<engine::LuaGameObject>(prop)));
    }
    // The scene goes down first, then the cache is emptied and loses its loader, so no entry or
    // fake asset reaches a later test.
    void TearDown() override {
        SceneScriptFixture::TearDown();
        ResMgr::Ins()->Clear(true, true);
        ResMgr::Ins()->SetLoader(nullptr);
    }

    // Made with the test object, before SetUp runs, so SetUp can fill its assets and then share it
    // with the cache.
    std::shared_ptr<qotest::FakeLoader> loader = std::make_shared<qotest::FakeLoader>();
    engine::GameObject* prop = nullptr;
};

TEST_F(ClipsLuaTest, ScriptsPlayClipsByPathAndReadTheStates) {
    // The object has no clip player yet; PlayAnimation03 adds one, and the clip's state is named
    // after the path, not after the clip's own name "open".
    Run(R"(
        D = Qolibs.DynamicAnimation.Instance
        clip = D:PlayAnimation03(prop, "fx/open.anim", true)
        anim = prop:GetComponent("Animation")
        state = anim:GetState("fx/open.anim")
    )");
    for (const char* member : {"PlayAnimation00", "PlayAnimation02", "PlayAnimation03", "PlayAnimation04", "PlayAnimation05",
                               "PreloadAnimation", "SetSpeed", "Tick"}) {
        EXPECT_TRUE(Eval<bool>(std::string("type(D.") + member + ") == 'function'")) << member;
    }
    EXPECT_TRUE(Eval<bool>("clip ~= nil and anim.isPlaying and anim.playAutomatically == false"));
    EXPECT_EQ(Eval<int>("anim.wrapMode"), static_cast<int>(engine::WrapMode::Loop));
    EXPECT_EQ(Eval<double>("state.length"), 0.5);
    EXPECT_EQ(Eval<std::string>("anim:GetStateAt(0).name"), "fx/open.anim");
    // One state exists, so index 1 is past the end; a bad index and an unknown name both give nil
    // and no error.
    EXPECT_TRUE(Eval<bool>("anim:GetStateAt(1) == nil and anim:GetState('none') == nil"));
    // The variants differ in what they take and return: 05 takes an object and 04 a player, both
    // answering with the length in seconds, while 02 and 03 answer with the clip.
    EXPECT_EQ(Eval<double>("D:PlayAnimation05(prop, 'fx/open.anim', false)"), 0.5);
    // A path without an asset gives the length 0, and a nil player gives a nil clip.
    EXPECT_EQ(Eval<double>("D:PlayAnimation04(anim, 'fx/missing.anim', false)"), 0);
    EXPECT_TRUE(Eval<bool>("D:PlayAnimation02(nil, 'fx/open.anim', false) == nil"));

    // Speed is set after the preloads, because it changes the states that exist at that moment.
    Run(R"(
        D:PlayAnimation00(anim, clip, "again", false)
        D:PreloadAnimation(anim, clip, "held")
        D:PreloadAnimation(anim, "fx/open.anim")
        D:SetSpeed(anim, 2)
        anim:AddClip(clip, "added")
    )");
    // The path's state from the first chunk plus again, held and added make 4; preloading the path
    // once more adds none.
    EXPECT_EQ(Eval<int>("anim:GetClipCount()"), 4);
    EXPECT_TRUE(Eval<bool>("anim:IsPlaying('again') and not anim:IsPlaying('held')"));
    EXPECT_EQ(Eval<double>("anim:GetState('held').speed"), 2);
    // Written from Lua and read back in C++ below, which shows that the script holds the player's
    // own state and not a copy of it.
    Run("s = anim:GetState('held') s.time = 0.25 s.wrapMode = Engine.WrapMode.ClampForever s.enabled = true");
    EXPECT_FLOAT_EQ(prop->GetComponent<engine::Animation>()->GetState("held")->time, 0.25f);
    EXPECT_EQ(prop->GetComponent<engine::Animation>()->GetState("held")->wrapMode, engine::WrapMode::ClampForever);
    Run("anim:Stop()");
    EXPECT_FALSE(Eval<bool>("anim.isPlaying"));

    // The script variable state outlives the player it came from; reading its time must fail as a
    // catchable error.
    engine::Object::DestroyImmediate(prop->GetComponent<engine::Animation>());
    EXPECT_TRUE(Eval<bool>("not pcall(function() return state.time end)")) << "a state of a destroyed player is dead";
}

TEST_F(ClipsLuaTest, TheTimelineHelperAndThePreviewRigByName) {
    prop->AddComponent<Qolibs::TimeLineController>();
    auto* preview = prop->AddComponent<Qolibs::AnimPreview>();
    auto* camera = engine::GameObject::Create("war")->AddComponent<engine::Camera>();
    // Set from C++ so that the script can read it and assign it to skillCamera later.
    preview->warCamera = camera;
    Run(R"(
        t = prop:GetComponent("TimeLineController")
        t:CreatePlayerAble()
        t:SetTimeLineData("hero", "pose", "sit")
    )");
    EXPECT_TRUE(Eval<bool>("prop:GetComponent('PlayableDirector') ~= nil"));
    // The value stored for the pair hero and pose comes back; face was never stored, and asking
    // for it adds no entry to the table.
    EXPECT_EQ(Eval<std::string>("t:ReloadData('hero', 'pose', '')"), "sit");
    EXPECT_EQ(Eval<std::string>("t:ReloadData('hero', 'face', '')"), "");
    EXPECT_EQ(Eval<int>("t.m_timelineDict.Count"), 1);
    EXPECT_EQ(Eval<std::string>("t.m_timelineDict:Get('hero', 'pose')"), "sit");
    EXPECT_EQ(Eval<int>("Qolibs.TimeLineController.DictionaryKIntVHash_TimeLine().Count"), 0);
    // Clearing the data empties the table, while taking the director off the object is a separate
    // call.
    Run("t:CleanUpAllData() t:RemovePlayerAble()");
    EXPECT_EQ(Eval<int>("t.m_timelineDict.Count"), 0);

    Run(R"(
        p = prop:GetComponent("AnimPreview")
        p.Model = prop
        p.EffectList = { prop }
        p.skillCamera = p.warCamera
    )");
    EXPECT_EQ(preview->Model.get(), prop);
    // The camera has made the round trip: set in C++, read by the script, written to another field
    // and still the same object.
    EXPECT_EQ(preview->skillCamera.get(), camera);
    // Object fields that were never assigned read as nil.
    EXPECT_TRUE(Eval<bool>("p.WeaponLeft == nil and p.WeaponRight == nil and p.WeaponRoot == nil"));
    EXPECT_EQ(Eval<int>("#p.EffectList"), 1);
}

TEST_F(ClipsLuaTest, AnimatorUtilIsRegistered) {
    // With a nil animator the length is 0, and SetFloat below has to return without an error.
    EXPECT_EQ(Eval<double>("Qolibs.AnimatorUtil.Length(nil, 'Idle')"), 0);
    Run("Qolibs.AnimatorUtil.SetFloat(nil, 'Speed', 1)");
}

}  // namespace
