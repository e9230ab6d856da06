// Frame animation on an image at a fixed rate, and labels that show the scripts' localised texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/launch/LanguageMgr.h"
#include "core/script/LuaModule.h"
#include "engine/lua/LuaEnv.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/image/AutoRefImage.h"
#include "ui/image/ImageFrame.h"
#include "ui/image/LanText.h"
#include "ui/support/UiAssets.h"

namespace Qolibs {
namespace {

// Drives one frame animation in fixed steps. The tests count updates instead of reading a clock,
// so their numbers depend on the step length and the frame rate.
class ImageFrameTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The widths 10, 11 and 12 differ so that the rect's size tells which frame is shown.
        for (int i = 0; i < 3; ++i) sprites.push_back(assets.Sprite("f/" + std::to_string(i) + ".png", 10.0f + i, 10));
        object = engine::GameObject::Create("frames");
        object->AddComponent<engine::RectTransform>();
        // The image is added before the animation, which looks for it on its own object as soon as
        // it is added and warns if there is none.
        image = object->AddComponent<AutoRefImage>();
        frames = object->AddComponent<ImageFrame>();
    }
    // Past its start, which stops a playback that AutoPlay did not begin.
    void Started() { RunFrames(1); }
    // Updates until the shown frame changes; how many it took.
    int UpdatesToNextFrame() {
        const int before = frames->CurrentFrame();
        // The limit of 100 updates is far above the 13 a frame takes, so -1 means that playback
        // stands still.
        for (int i = 1; i <= 100; ++i) {
            RunFrames(1);
            if (frames->CurrentFrame() != before) return i;
        }
        return -1;
    }

    qotest::UiAssets assets;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::GameObject* object = nullptr;
    AutoRefImage* image = nullptr;
    ImageFrame* frames = nullptr;
};

TEST_F(ImageFrameTest, FiveFramesASecondAtSixtyStepsChangeOnTheThirteenthUpdate) {
    EXPECT_EQ(frames->ImageSource(), image);
    Started();
    frames->SpriteFramesList = sprites;
    frames->Play();
    // A frame at 5 a second lasts 0.2 s, which is twelve steps of 1/60 s. The change shows on the
    // step after those twelve, and later frames take the same 13.
    EXPECT_EQ(UpdatesToNextFrame(), 13);
    EXPECT_EQ(frames->CurrentFrame(), 1);
    EXPECT_EQ(image->sprite(), sprites[1]);
    EXPECT_EQ(image->rectTransform().sizeDelta().x, 11);  // native size of the frame
    EXPECT_EQ(UpdatesToNextFrame(), 13);
    EXPECT_EQ(UpdatesToNextFrame(), 13);
    EXPECT_EQ(frames->CurrentFrame(), 0);  // looped
}

// One object goes through all the cases, so each begins by resetting the index and playing
// forwards to its starting frame.
TEST_F(ImageFrameTest, DirectionLoopAndPauseDecideTheNextFrame) {
    struct Case {
        const char* what;
        int from;
        bool reverse;
        bool loop;
        int next;
        bool playing;
        int shown;  // -1: the frame shown before
    };
    for (const Case& c : {Case{"backwards from 0 loops to the last", 0, true, true, 2, true, 2},
                          Case{"forwards from the last loops to 0", 2, false, true, 0, true, 0},
                          Case{"without loop the first step ends playback", 0, false, false, 1, false, -1},
                          Case{"backwards without loop ends too", 1, true, false, 0, false, -1}}) {
        SCOPED_TRACE(c.what);
        Started();
        frames->SpriteFramesList = sprites;
        frames->Loop = c.loop;
        // Stop also puts the index back to 0; the walk to c.from counts on that.
        frames->Stop();
        for (int i = 0; i < c.from; ++i) {
            // Play is repeated for each step because without looping a single step already ends
            // playback.
            frames->Play();
            UpdatesToNextFrame();
        }
        frames->Pause();
        // Kept for the cases without loop: their index moves on when playback ends, but the image
        // goes on showing this sprite.
        const auto before = image->sprite();
        EXPECT_EQ(UpdatesToNextFrame(), -1);  // paused: nothing moves
        if (c.reverse)
            frames->PlayReverse();
        else
            frames->Play();
        // Only that the frame moves is checked, not after how many updates.
        EXPECT_NE(UpdatesToNextFrame(), -1);
        EXPECT_EQ(frames->CurrentFrame(), c.next);
        EXPECT_EQ(frames->IsPlaying, c.playing);
        // In the third case the index goes from 0 to 1 while the sprite stays as it was, so index
        // and picture can disagree after playback ends.
        EXPECT_EQ(image->sprite(), c.shown < 0 ? before : sprites[static_cast<std::size_t>(c.shown)]);
    }
}

TEST_F(ImageFrameTest, PathListsLoadShowFrameZeroAutoPlayAndAreHandedBack) {
    // A path that fails to load keeps its place as an empty frame, so the count stays 3 and the
    // later frames keep their index. The call also shows frame 0 at once and turns AutoPlay on.
    frames->SetSpriteList({"f/0.png", "f/missing.png", "f/2.png"});
    EXPECT_EQ(frames->FrameCount(), 3);
    EXPECT_EQ(image->sprite(), sprites[0]);
    EXPECT_TRUE(frames->AutoPlay);
    // Neither Started nor Play was called here; the component's own start, which falls within
    // these updates, begins playback.
    EXPECT_EQ(UpdatesToNextFrame(), 13);  // started by AutoPlay
    EXPECT_EQ(image->sprite(), nullptr);  // the path that failed: an empty frame
    EXPECT_EQ(UpdatesToNextFrame(), 13);
    EXPECT_EQ(image->sprite(), sprites[2]);

    // A new list gives back the sprites of the old one. f/1.png is still held by the new list and
    // is given back when the object is destroyed.
    frames->SetSpriteList({"f/1.png"});
    EXPECT_TRUE(qotest::UiAssets::Released("f/0.png"));
    EXPECT_TRUE(qotest::UiAssets::Released("f/2.png"));
    EXPECT_FALSE(qotest::UiAssets::Released("f/1.png"));
    // Immediate destruction lets the next line check the release without running a frame. The
    // fixture's object, image and frames pointers must not be used after it.
    engine::Object::DestroyImmediate(object);
    EXPECT_TRUE(qotest::UiAssets::Released("f/1.png"));
}

TEST_F(ImageFrameTest, AnIndexLeftOutsideAShorterListWrapsWhicheverWayPlaybackMoves) {
    Started();
    frames->SpriteFramesList = sprites;
    frames->Play();
    UpdatesToNextFrame();
    UpdatesToNextFrame();
    ASSERT_EQ(frames->CurrentFrame(), 2);
    frames->SetSpriteList({"f/0.png", "f/1.png"});  // keeps the index, past the new end
    frames->Play();
    // From index 2 the next would be 3, past the end of a list of two, so it wraps to 0.
    EXPECT_EQ(UpdatesToNextFrame(), 13);
    EXPECT_EQ(frames->CurrentFrame(), 0);
    EXPECT_EQ(image->sprite(), sprites[0]);

    // Assigning the member directly swaps the frames without a load. The index is 0 again by now,
    // so two changes bring it to 2.
    frames->SpriteFramesList = sprites;
    frames->Play();
    UpdatesToNextFrame();
    UpdatesToNextFrame();  // at 2 of three
    // Shortening the member in place leaves the index at 2, beyond the one frame that remains.
    frames->SpriteFramesList.resize(1);
    frames->PlayReverse();  // 2 - 1 = 1 is still past the end of a single frame
    EXPECT_EQ(UpdatesToNextFrame(), 13);
    EXPECT_EQ(frames->CurrentFrame(), 0);
    EXPECT_EQ(image->sprite(), sprites[0]);
}

TEST_F(ImageFrameTest, WithoutFramesOrWithoutAnImageNothingShows) {
    Started();
    // With an empty list Rewind still marks playback as running, but the index stays at 0 until
    // Stop.
    frames->Rewind();
    EXPECT_TRUE(frames->IsPlaying);
    EXPECT_EQ(frames->CurrentFrame(), 0);
    EXPECT_EQ(UpdatesToNextFrame(), -1);
    frames->Stop();
    EXPECT_FALSE(frames->IsPlaying);
    EXPECT_EQ(frames->FrameCount(), 0);

    engine::testing::LogRecorder log;
    engine::GameObject* bare = engine::GameObject::Create("bare");
    auto* alone = bare->AddComponent<ImageFrame>();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    alone->SetSpriteList({"f/0.png", "f/1.png"});
    alone->Rewind();
    // Thirty updates are enough for two frame changes at 13 each, so playback comes to the point
    // of showing a sprite without having an image.
    RunFrames(30);
    EXPECT_EQ(alone->ImageSource(), nullptr);
}

// Labels over a real Lua environment whose "_TT" counts its calls.
class LanTextTest : public engine::testing::SceneFixture {
protected:
    // The language is set before any label exists, so the tests start from "zh" whatever ran
    // earlier.
    void SetUp() override {
        SceneFixture::SetUp();
        LanguageMgr::Instance()->SetLanuage("zh");
        StartLua("zh");
    }
    // The scene goes first, so labels are taken down while the environment and the language events
    // they use are still there.
    void TearDown() override {
        SceneFixture::TearDown();
        LuaModule::Instance().Close();
        LanguageMgr::Instance()->RemoveAllEvent();
    }
    // Replaces the environment and defines _TT in the new one. Its result reads tag:key:count, so
    // "zh:7:1" says which environment answered, for which key and how many calls it has had. The
    // count starts again at 0 with each environment.
    static void StartLua(const std::string& tag) {
        LuaModule::Instance().Reset();
        LuaModule::Instance().Env()->DoString(
            "calls = 0\nfunction _TT(key) calls = calls + 1 return '" + tag + ":' .. key .. ':' .. calls end", "tt");
    }
    static std::int64_t Calls() {
        // Lua integers arrive as int64. std::get throws if the value has another type, and at(0)
        // throws if nothing was returned.
        return std::get<std::int64_t>(LuaModule::Instance().Env()->DoString("return calls", "calls").at(0));
    }
    // The active state is set before the label is added, so an inactive label is not enabled on
    // creation and a test can decide when that happens.
    static LanText* Label(const char* name, bool active = true) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(active);
        object->AddComponent<engine::RectTransform>();
        return object->AddComponent<LanText>();
    }
};

TEST_F(LanTextTest, KeysShowAtOnceTheSameKeyDoesNothingAndMinusOneNeverCalls) {
    LanText* label = Label("label");
    RunFrames(1);  // started with key -1
    // -1 is the key a label starts with and stands for no text, so no lookup is made.
    label->SetLanKey(-1);
    EXPECT_EQ(Calls(), 0);
    label->SetLanKey(7);
    EXPECT_EQ(label->text(), "zh:7:1");
    label->SetLanKey(7);
    EXPECT_EQ(Calls(), 1);
    label->SetLanKey(0);  // any other key is stored and looked up
    EXPECT_EQ(label->text(), "zh:0:2");
    LanguageMgr::Instance()->SetLanuage("en");
    EXPECT_EQ(Calls(), 2);  // a key of 0 or less is not refreshed
    label->SetLanKey(3);
    LanguageMgr::Instance()->SetLanuage("ja");
    // Key 7 was call 1, key 0 call 2 and key 3 call 3; the switch to "ja" made call 4. The tag
    // still reads zh because it belongs to the environment, not to the language.
    EXPECT_EQ(label->text(), "zh:3:4");
}

TEST_F(LanTextTest, AChangeWhileDisabledRefreshesOnEnableAndStartShowsTheEditorKey) {
    LanText* label = Label("label", false);
    // Setting a key looks its text up even while the label is inactive.
    label->SetLanKey(5);
    EXPECT_EQ(label->text(), "zh:5:1");
    label->gameObject()->SetActive(true);  // a language it has not shown yet: refreshed
    EXPECT_EQ(label->text(), "zh:5:2");
    RunFrames(1);
    EXPECT_EQ(label->text(), "zh:5:3");  // and at start
    label->gameObject()->SetActive(false);
    LanguageMgr::Instance()->SetLanuage("en");
    EXPECT_EQ(Calls(), 3);  // not listening while disabled
    label->gameObject()->SetActive(true);
    // The language changed while the label was disabled. Enabling compares it with the one last
    // shown and makes call 4; the next enable finds them equal and makes none.
    EXPECT_EQ(label->text(), "zh:5:4");
    label->gameObject()->SetActive(false);
    label->gameObject()->SetActive(true);  // the language it last showed: no refresh
    EXPECT_EQ(Calls(), 4);
}

TEST_F(LanTextTest, AfterTheEnvironmentIsRecreatedLabelsCallTheNewLookup) {
    LanText* label = Label("label");
    label->SetLanKey(1);
    EXPECT_EQ(label->text(), "zh:1:1");
    StartLua("en");  // the game reset's new environment
    engine::testing::LogRecorder log;
    LanguageMgr::Instance()->SetLanuage("en");
    // The tag and the restarted count show that the new environment answered, and with a single
    // call. A label that held on to the old function would have used a handle of the closed
    // environment.
    EXPECT_EQ(label->text(), "en:1:1");
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);  // the old handle was never called

    LuaModule::Instance().Close();
    // With the environment closed the new key cannot be looked up, and the label keeps its last
    // text instead of going blank.
    label->SetLanKey(2);  // no environment: the text stays
    EXPECT_EQ(label->text(), "en:1:1");
}

}  // namespace
}  // namespace Qolibs
