// The key-loaded images, frames, localised labels and rich text as the scripts reach them, by
// the names of their members.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/launch/LanguageMgr.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/RectTransform.h"
#include "resources/pool/GOPoolMgr.h"
#include "ui/MatUtil.h"
#include "ui/image/AutoRefImage.h"
#include "ui/image/AutoRefRawImage.h"
#include "ui/image/ImageFrame.h"
#include "ui/image/LanText.h"
#include "ui/lua/wrap_ui.h"
#include "ui/richtext/RichText.h"
#include "ui/support/UiAssets.h"
#include "ui/support/UiScripting.h"

namespace Qolibs {
namespace {

// Places one object per component in the scene and gives the scripts a global of the same name for
// each. A chunk works through those globals and leaves its results in others, which the test then
// reads back.
class ImagesLuaTest : public engine::testing::SceneFixture {
protected:
    // The assets and a fresh rich text manager come before the environment, and the environment
    // before the objects, because Object stores a global in it.
    void SetUp() override {
        SceneFixture::SetUp();
        qotest::RegisterUiScripting();
        RichTextManager::ResetInstance();
        MatUtil::SetUIGrayMat(std::make_shared<engine::Material>("UIGray", ""));
        assets.Sprite("ui/a.png", 12, 8);
        assets.Texture("tex/a.png", 30, 40);
        // The first line of the table is a heading. The next one, split at tabs, gives smile the
        // frame 2 and the index 3 that the rich text test reads back.
        assets.Text(RichTextManager::Instance()->ConfigName, "h\nsmile\t2\t3\n");
        env.emplace();
        Object<AutoRefImage>("image");
        Object<AutoRefRawImage>("raw");
        Object<LanText>("label");
        engine::GameObject* frames = Object<engine::Image>("frames")->gameObject();
        frames->AddComponent<ImageFrame>();
        rich = Object<RichText>("rich");
        rich->SetFontSize(30);
    }
    // The environment is released before the scene, so the references and handlers held by scripts
    // go while their objects still exist. The manager, the grey material and the language events
    // are shared by the whole process and are reset too.
    void TearDown() override {
        env.reset();
        MatUtil::mUiGrayMat.reset();
        SceneFixture::TearDown();
        RichTextManager::ResetInstance();
        LanguageMgr::Instance()->RemoveAllEvent();
    }
    // Creates a 200 by 100 object and returns the component asked for. The name serves twice, as
    // the Lua global and for GameObject::Find, so it must be unique and a valid Lua name. The
    // environment owns the reference, not the object.
    template <class T>
    T* Object(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->AddComponent<engine::RectTransform>()->SetSizeDelta({200, 100});
        env->Global().Set(name, env->MakeOwnedRef(std::make_unique<engine::LuaGameObject>(object)));
        return object->AddComponent<T>();
    }
    template <class T>
    T Get(const char* name) {
        return env->Global().Get<T>(name);
    }

    qotest::UiAssets assets;
    std::optional<engine::LuaEnv> env;
    RichText* rich = nullptr;
};

TEST_F(ImagesLuaTest, KeyLoadedImagesByName) {
    // The calls run in order on the same two components, so later lines replace earlier state: the
    // failed load leaves Width at -1, and SetImgKey then swaps the stored key for "other".
    env->DoString(R"(
        local i = image:GetComponent("AutoRefImage")
        i:SetImg("ui/a.png")
        key, width, height = i:GetImgKey(), i.Width, i.Height
        i:SetImg("ui/missing.png", false)
        failed = i.Width
        i:SetImgKey("other")
        i:SetNativeSize(false)
        i:SetGray(true)
        i:SetupLanUpdate()
        i:SetImgType(1)
        depth = i.Depth
        local r = raw:GetComponent("AutoRefRawImage")
        r:SetImg("tex/a.png", true)
        rawKey, rawNull = r:GetImgKey(), r:IsTextureNull()
        r:SetImgWebKey("")
        r:SetImgWebKey("", false)
        webKey, cleared = r:GetImgWebKey(), r:IsTextureNull()
        r:SetImgKey("k")
        r:SetNativeSize(true)
        r:SetGray(false)
        r:SetupLanUpdate()
        rawDepth = r.Depth
    )",
                  "test");
    EXPECT_EQ(Get<std::string>("key"), "ui/a.png");
    // The size of the sprite registered in SetUp, 12 by 8.
    EXPECT_EQ(Get<int>("width"), 12);
    EXPECT_EQ(Get<int>("height"), 8);
    // A picture that could not be loaded reports -1, which a script can tell apart from a real
    // width.
    EXPECT_EQ(Get<int>("failed"), -1);
    EXPECT_EQ(Get<int>("depth"), -1);
    EXPECT_EQ(Get<int>("rawDepth"), -1);
    auto* image = engine::GameObject::Find("image")->GetComponent<AutoRefImage>();
    EXPECT_EQ(image->GetImgKey(), "other");
    // The script passes plain numbers for the image type, and 1 selects the sliced one.
    EXPECT_EQ(image->type(), engine::Image::Type::Sliced);
    // Greying uses the shared material itself, so the fixture has to set it before a script calls
    // SetGray.
    EXPECT_EQ(image->material(), MatUtil::mUiGrayMat);
    EXPECT_EQ(Get<std::string>("rawKey"), "tex/a.png");
    EXPECT_FALSE(Get<bool>("rawNull"));
    EXPECT_EQ(Get<std::string>("webKey"), "");
    EXPECT_FALSE(Get<bool>("cleared"));  // the same (empty) address does nothing
    EXPECT_EQ(engine::GameObject::Find("raw")->GetComponent<AutoRefRawImage>()->GetImgKey(), "k");
}

TEST_F(ImagesLuaTest, FramesAndLocalisedLabelsByName) {
    // The order of the playback calls matters for the checks: Rewind starts playback again, so
    // IsPlaying is set to false after it. No frames are run, so the component's start does not
    // interfere.
    env->DoString(R"(
        function _TT(key) return "text " .. key end
        local f = frames:GetComponent("ImageFrame")
        f:SetSpriteList({"ui/a.png", "ui/a.png"})
        count, auto = f.FrameCount, f.AutoPlay
        f.FPS = 10
        f.Loop = false
        f.Foward = false
        f:Play()
        playing, forward = f.IsPlaying, f.Foward
        f:Pause()
        f:Resume()
        f:PlayReverse()
        f:Stop()
        f:Rewind()
        f.IsPlaying = false
        f.AutoPlay = true
        fps, loop = f.FPS, f.Loop
        local list = f.SpriteFramesList
        listed = #list
        f.SpriteFramesList = {list[2]}
        local l = label:GetComponent("LanText")
        l.text = "before"
        l:SetLanKey(4)
    )",
                  "test");
    EXPECT_EQ(Get<int>("count"), 2);
    EXPECT_TRUE(Get<bool>("auto"));
    EXPECT_TRUE(Get<bool>("playing"));
    // The script set Foward to false just before, but Play turns it back to true; going backwards
    // takes PlayReverse.
    EXPECT_TRUE(Get<bool>("forward"));
    EXPECT_EQ(Get<double>("fps"), 10);
    EXPECT_FALSE(Get<bool>("loop"));
    auto* frames = engine::GameObject::Find("frames")->GetComponent<ImageFrame>();
    EXPECT_FALSE(frames->IsPlaying);
    EXPECT_TRUE(frames->AutoPlay);
    EXPECT_EQ(Get<int>("listed"), 2);
    // This has to hold before the next line reads element 0, so the test stops here otherwise.
    ASSERT_EQ(frames->FrameCount(), 1);
    // The sprite went from C++ into a Lua table and back and is still the loader's own object, not
    // a copy.
    EXPECT_EQ(frames->SpriteFramesList[0], assets.loader->assets.at("ui/a.png"));
    // The label's lookup lives in the client's environment, which this test has not: kept text.
    EXPECT_EQ(engine::GameObject::Find("label")->GetComponent<LanText>()->text(), "before");
}

TEST_F(ImagesLuaTest, RichTextAndItsManagerByName) {
    // Reads the manager's settings, then drives one rich text through its members. The
    // measurements are taken after the text and the emoji size are set, since both affect them.
    env->DoString(R"(
        local M = Qolibs.RichTextManager.Instance
        names = M.ConfigName .. "|" .. M.PngName .. "|" .. M.MatName .. "|" .. M.StartSign .. M.EndSign .. M.SplitSign
        signs = M.HYPER_LINK_SIGN .. M.TEXTURE_SIGN .. M.GAMEOBJECT_SIGN .. M.TEXT_EMOJI_SIGN
        tag, effect = M.RegexTag, M.RegexEffect
        local table = M:GetConfigData()
        frame, index = table.smile.frame, table.smile.index
        local r = rich:GetComponent("RichText")
        r:SetNonBreakingSpace(false)
        r.text = "a <smile> b"
        stored = r.text
        r:SetForceEmojiSize(20)
        r:SetVerticesDirty()
        width = r.preferredWidth
        tall = r.preferredHeight
        size = r:GetRectSize()
        font = r:GetFontTextureSize()
        r:SetEventCall({}, function() end)
        r.m_emojiFillHandler = function(image, link) filled = link end
        r.m_customFillHandler = function(rect, link) end
        handlers = r.m_emojiFillHandler and r.m_customFillHandler
        children = #r.m_allEmojiGoList
        r:Clear()
        M.RegexEffect = "x"
        changed = M.RegexEffect
    )",
                  "test");
    // With the C++ escapes resolved, the signs are a backslash followed by <, > or |.
    EXPECT_EQ(Get<std::string>("names"),
              "arts/prefabs/ui/compent/richtext/emoji_data.txt|arts/prefabs/ui/compent/richtext/emoji_texture.png|"
              "arts/mat/RichText.mat|\\<\\>\\|");
    EXPECT_EQ(Get<std::string>("signs"), "0x010x020x030x04");
    EXPECT_EQ(Get<std::string>("tag"), RichTextManager::Instance()->RegexTag());
    EXPECT_EQ(Get<int>("frame"), 2);
    EXPECT_EQ(Get<int>("index"), 3);
    // Turning non-breaking spaces off or on changes what is stored: here the two blanks come back
    // as U+00A0, and the tag itself is untouched.
    EXPECT_EQ(Get<std::string>("stored"), "a\u00A0<smile>\u00A0b");
    // The tag gives way to a quad of size 20, the forced emoji size, and not of the font size 30.
    EXPECT_EQ(rich->outputText(), u"a\u00A0<quad size=20 width=1.00 />\u00A0b");
    // The quad alone is 20 wide, so the line with its letters has to be wider.
    EXPECT_GT(Get<double>("width"), 20);
    EXPECT_GT(Get<double>("tall"), 0);
    // 200 is the width given by Object and 30 the font size from SetUp. The chunk can read size
    // and font because the first one left them as globals.
    EXPECT_EQ(env->DoString("return size.x, font.y", "v"), (engine::LuaArgs{200.0, 30.0}));
    EXPECT_TRUE(Get<bool>("handlers"));
    EXPECT_EQ(Get<int>("children"), 0);
    // The manager's patterns can be overwritten by a script and would stay so for other texts,
    // which is why the next part begins with a new manager.
    EXPECT_EQ(Get<std::string>("changed"), "x");

    // A fill handler set by a script gets the made image and the link.
    RichTextManager::ResetInstance();
    // Images for the tags are made through the object pool, which needs its root set up first. The
    // cache node is attached before Setup receives that root.
    engine::GameObject* pool = engine::GameObject::Create("[POOL]");
    engine::GameObject::Create("[BASE_CACHE]")->transform().SetParent(&pool->transform());
    GOPoolMgr::Instance()->Setup(&pool->transform());
    // 0x02 is the manager's TEXTURE_SIGN, so this tag asks for a picture. The handler is set
    // before the text, so it is in place when the picture is made.
    env->DoString(R"(
        local r = rich:GetComponent("RichText")
        r.m_emojiFillHandler = function(image, link) filled = link .. " " .. image.gameObject.name end
        r.text = "<0x02|10|10=ui/a.png>"
    )",
                  "fill");
    // The picture is filled in while frames run and not when the text is assigned, so the result
    // is read after two of them.
    RunFrames(2);
    EXPECT_EQ(Get<std::string>("filled"), "ui/a.png emoji_ui/a.png");
    EXPECT_EQ(env->DoString("return #rich:GetComponent('RichText').m_allEmojiGoList", "n"),
              (engine::LuaArgs{std::int64_t{1}}));
    // The text gives up its picture before the pool is emptied; the other way round it would still
    // list an object the pool had cleared.
    rich->Clear();
    GOPoolMgr::Instance()->ClearAll({});
}

}  // namespace
}  // namespace Qolibs
