// The Lua table text of events, characters, paragraphs and presentation records: the texts
// byte for byte, quoted texts escaped, bare values refused when they would change the script,
// and every closed text compiled (and where it matters evaluated) by the real Lua VM as
// "return" + text. Also the two text utilities.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "lauxlib.h"
#include "lua.h"
#include "lualib.h"
#include "story/data/EStoryDialogModel.h"
#include "story/edit/StrTool.h"
#include "story/luatext/LuaText.h"
#include "story/luatext/StructToStringConverter.h"
#include "story/support/StorySettings.h"

namespace {
using EStory::PlotEventBase;
using EStory::PlotEventType;
using Info = EStory::EStoryDialogCharactorInfo;

// A Lua state that compiles "return" + text, and runs it to read values back.
class Lua {
public:
    // No standard library is opened. The texts are table constructors, and a bare word such as
    // audio is just an undefined global, which compiles and evaluates to nil.
    Lua() : mState(luaL_newstate(), lua_close) {}
    // The compile error, "" when the text compiles.
    std::string CompileError(const std::string& text) {
        // Drops whatever the previous call left, so results do not pile up on the state shared by
        // a whole test.
        lua_settop(L(), 0);
        // On success the compiled chunk stays on top of the stack; Item depends on that to run it
        // without compiling again.
        if (luaL_loadstring(L(), ("return " + text).c_str()) == LUA_OK) return {};
        return lua_tostring(L(), -1);
    }
    // Field `index` of the table the text evaluates to, as a string.
    std::string Item(const std::string& text, int index) {
        // This call does more than check: it also leaves the chunk that lua_pcall takes from the
        // stack and replaces by the one table it returns.
        EXPECT_EQ(CompileError(text), "");
        EXPECT_EQ(lua_pcall(L(), 0, 1, 0), LUA_OK);
        // Lua counts from 1, so index 2 is the second value written in the text.
        lua_geti(L(), -1, index);
        size_t length = 0;
        const char* item = lua_tolstring(L(), -1, &length);
        return item ? std::string(item, length) : "<none>";
    }

private:
    lua_State* L() { return mState.get(); }
    std::unique_ptr<lua_State, decltype(&lua_close)> mState;
};

// Target and clip go into both the animation and the audio data, so the type alone decides which
// pair is written. Times and switch keep their defaults, which show in the expected texts as 0, 10
// and 1.
std::shared_ptr<PlotEventBase> Event(PlotEventType type, std::string target = "", std::string clip = "") {
    auto event = std::make_shared<PlotEventBase>();
    event->Type = type;
    event->AnimationData.AnimationTarget = target;
    event->AnimationData.AnimationClipID = clip;
    event->AudioData.AudioTarget = target;
    event->AudioData.AudioClipID = clip;
    return event;
}

class LuaTableTextTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Model 3001 is the only one with a face position, so a test can choose between a lookup
        // that succeeds and one that fails by the character id.
        settings.emplace(R"({"Texture2DModelConfigDatas": [{"modelID": "3001", "facePosition": [12.5, 34]}]})");
    }

    Lua lua;
    std::optional<qotest::StorySettings> settings;
};

TEST_F(LuaTableTextTest, EventsAreWrittenByKind) {
    // Every common field differs from its default here, so a writer that printed constants would
    // be noticed.
    auto off = Event(PlotEventType::dialog);
    off->StartTime = 3;
    off->EndTime = 7;
    off->Switch = false;
    // Audio without a clip is written as -1, and an empty audio target is left out altogether. The
    // dialog text ends in a comma before the brace, which Lua accepts. Custom events and kind none
    // give no text.
    const struct {
        std::shared_ptr<PlotEventBase> event;
        const char* text;
    } cases[] = {
        {Event(PlotEventType::audio), "{Type = audio, StartTime = 0, EndTime = 10, Switch = 1, AudioClipID=-1}"},
        {Event(PlotEventType::audio, "1101", "audio/cv/vo_1101_001"),
         "{Type = audio, StartTime = 0, EndTime = 10, Switch = 1, AudioClipID=audio/cv/vo_1101_001, AudioTarget=1101}"},
        {off, "{Type = dialog, StartTime = 3, EndTime = 7, Switch = 0, }"},
        {Event(PlotEventType::animation, "1101", "wave"),
         "{Type = animation, StartTime = 0, EndTime = 10, Switch = 1, AnimationTarget=1101, AnimationClipID=wave}"},
        {Event(PlotEventType::animationTexture2D, "hero_1", "12"),
         "{Type = animationTexture2D, StartTime = 0, EndTime = 10, Switch = 1, AnimationTarget=hero_1, AnimationClipID=12}"},
        {Event(PlotEventType::animationModel2D, "m_2", "face/smile"),
         "{Type = animationModel2D, StartTime = 0, EndTime = 10, Switch = 1, AnimationTarget=m_2, AnimationClipID=face/smile}"},
        {Event(PlotEventType::customEvent, "1101", "x"), ""},
        {Event(PlotEventType::none), ""},
    };
    for (const auto& c : cases) {
        const std::string text = c.event->GetLuaStr();
        EXPECT_EQ(text, c.text);
        // An empty text is not compiled, as "return" alone is valid Lua and would prove nothing.
        if (!text.empty()) {
            EXPECT_EQ(lua.CompileError(text), "") << text;
        }
    }
}

TEST_F(LuaTableTextTest, ABareValueThatWouldChangeTheScriptIsAnErrorNamingTheField) {
    // Each value would break out of its field: a closing brace ends the table early, two dashes
    // turn the rest of the line into a comment, a comma starts another item. The empty animation
    // target is refused too, whereas an empty audio target passes and the error there names the
    // clip.
    const struct {
        PlotEventType type;
        const char* target;
        const char* clip;
        const char* field;
    } cases[] = {
        {PlotEventType::animation, "1101}, os.exit(), {", "wave", "AnimationTarget="},
        {PlotEventType::animation, "1101", "wave--", "AnimationClipID="},
        {PlotEventType::animation, "1101", "a b", "AnimationClipID="},
        {PlotEventType::animation, "", "wave", "AnimationTarget="},
        {PlotEventType::audio, "", "cv\"x", "AudioClipID="},
        {PlotEventType::audio, "1101\n", "cv", "AudioTarget="},
        {PlotEventType::animationModel2D, "m", "a,b", "AnimationClipID="},
    };
    for (const auto& c : cases) {
        try {
            (void)Event(c.type, c.target, c.clip)->GetLuaStr();
            // Reached only when nothing was thrown. The failure is non-fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.target << " " << c.clip << " was written";
        } catch (const EStory::LuaTextError& error) {
            EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
        }
    }
    // Letters outside ASCII and the signs # . - / _ are accepted, including a single leading
    // minus, while the double dash above is not. Only the writing is checked here.
    for (const char* bare : {"魔王_1", "#1", "a.b-c/d_e", "-1"}) {
        EXPECT_NO_THROW((void)Event(PlotEventType::animation, "1101", bare)->GetLuaStr()) << bare;
    }
}

TEST_F(LuaTableTextTest, PresentationRecordsAreWrittenFieldByField) {
    EStory::BackgroundShowEffectParams page;
    // A record left at its defaults shrinks to an empty table. One changed field is enough to have
    // all of them written, since the reader goes by position.
    EXPECT_EQ(EStory::StructToStringConverter<EStory::BackgroundShowEffectParams>::ConvertToString(page), "{}");
    page.brightness = 0.5;
    const std::string bright = "{ 0.50, 0, 0, 0, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 1.00, {}, {}}";
    EXPECT_EQ(EStory::StructToStringConverter<EStory::BackgroundShowEffectParams>::ConvertToString(page), bright);
    page.appearType = EStory::DisappearType::FadeMid;
    page.splashCount = 2;
    page.backgroundMusicVolume = 0.25;
    // The first text holds a backslash and two quotes, so both kinds of escape are needed: the
    // backslash is doubled and each quote gets one in front. Every list item is followed by a
    // comma, the last included.
    page.backgroundStartEffects = std::vector<std::string>{"fx\\\"a\"", "b"};
    // A list that is present but empty is written as {}, just like the absent one in the text
    // above.
    page.backgroundStopEffects = std::vector<std::string>{};
    const std::string full = EStory::StructToStringConverter<EStory::BackgroundShowEffectParams>::ConvertToString(page);
    EXPECT_EQ(full, R"({ 0.50, 0, 5, 2, 0.00, 0.00, 0.00, 0.00, 0.00, 0.00, 0.25, {"fx\\\"a\"", "b", }, {}})");
    EXPECT_EQ(lua.CompileError(full), "");

    EStory::CharactorShowEffectParams character;
    EXPECT_EQ(EStory::StructToStringConverter<EStory::CharactorShowEffectParams>::ConvertToString(character), "{}");
    character.disappearType = EStory::DisappearType::FadeLR;
    character.fadeTime = 0.5;
    character.shakeTime = 1;
    const std::string shaking = EStory::StructToStringConverter<EStory::CharactorShowEffectParams>::ConvertToString(character);
    // Enums appear as numbers, FadeLR as 3, and times with two decimals. The shake time of 1
    // stands fifth.
    EXPECT_EQ(shaking, "{ 3, 0.50, 0.00, 0.00, 1.00, 0.00}");
    EXPECT_EQ(lua.CompileError(shaking), "");
    EXPECT_EQ(lua.Item(shaking, 2), "0.5");

    EStory::EStoryDialogModel model;
    // Unlike the converter, which gives "{}" for such a record, the paragraph gives no text at
    // all.
    EXPECT_EQ(model.GetPageShowEffectLuaStr(), "") << "a page record that says nothing";
    model.pageShowEffect.brightness = 0.5;
    EXPECT_EQ(model.GetPageShowEffectLuaStr(), bright);
}

TEST_F(LuaTableTextTest, CharactersAreWrittenWithTheirPlaceKindAndFace) {
    Info hero;
    hero.CharactorID = std::string("1101");
    hero.ChaLocation = Info::CharactorLocation::left;
    // Offsets are written in their shortest form, 1.5 and -2, not padded to two decimals like the
    // effect values.
    hero.PosOffset = {1.5, 0, -2};
    hero.NotInShadow = 0;
    EXPECT_EQ(hero.GetModelTidLuaStr(), R"({ 1, "1101", 0, 0})");
    EXPECT_EQ(hero.Get_model_pos_luaStr(), "{ 1.5,0,-2}");
    EXPECT_EQ(hero.Get_update_model_luaStr(), "{ 1,0}");

    Info face;
    face.CharactorID = std::string("3001");
    face.modelType = Info::CharactorModelType::texture2D;
    face.charactorType = Info::CharactorType::npc;
    face.communicationType = Info::CommunicationType::vidioCall;
    // A texture character gets two more numbers than the hero above, its face position from the
    // settings. The test did not set facePosition, so the value checked next was filled in by this
    // call.
    EXPECT_EQ(face.GetModelTidLuaStr(), R"({ 2, "3001", 2, 1, 12.5, 34})");
    EXPECT_EQ(face.facePosition.x, 12.5) << "refreshed from the settings";

    engine::testing::LogRecorder log;
    Info lost;
    // The literal is split before the 9 because a C++ hex escape takes every hex digit that
    // follows and would read \x019 as one number.
    lost.CharactorID = std::string("say \"hi\"\nback\\slash\x01" "9");
    lost.modelType = Info::CharactorModelType::model2D;
    const std::string text = lost.GetModelTidLuaStr();
    // Without a face position the failure is logged, but the text is still complete, with 0, 0 in
    // the two places.
    EXPECT_EQ(log.Texts(engine::LogType::Error),
              std::vector<std::string>{"生成lua配置失败： 角色 " + *lost.CharactorID + " 未成功定位底图位置"});
    // The control byte is written with three decimal digits, \001. Lua reads at most three, so the
    // 9 after it stays a separate character; a shorter \1 would have swallowed it.
    EXPECT_EQ(text, "{ 2, \"say \\\"hi\\\"\\nback\\\\slash\\0019\", 0, 0, 0, 0}");
    EXPECT_EQ(lua.Item(text, 2), *lost.CharactorID) << "the id evaluates back to itself";
    // The text of the lost character is not in this list because Item has already compiled and run
    // it.
    for (const std::string& closed : {hero.GetModelTidLuaStr(), hero.Get_model_pos_luaStr(), hero.Get_update_model_luaStr(), face.GetModelTidLuaStr()}) {
        EXPECT_EQ(lua.CompileError(closed), "") << closed;
    }
}

TEST_F(LuaTableTextTest, AParagraphJoinsItsCharactersAndEvents) {
    EStory::EStoryDialogModel model;
    model.CheckAddCharactorID("1101", Info::CharactorLocation::left);
    // This character gets effect values while the first has none, which shows that a character
    // without effects still keeps its place in the joined text as {}. The 0.5 comes out as the
    // fifth value.
    model.AddCharactorID("3001", Info::CharactorLocation::right, "", "1", 0.5, "2");
    model.GetBranchExcelRows() = {4, 7};
    model.AllEvents = std::vector<EStory::PlotEventPtr>{Event(PlotEventType::animation, "1101", "wave"), Event(PlotEventType::audio)};
    // Parts without content still give a closed table, so each of these texts compiles by itself.
    // The spacing is compared as well: the last one is "{ }", the others "{}".
    const struct {
        std::string text;
        const char* expected;
    } cases[] = {
        {model.GetModelTidLuaStr(), R"({{ 1, "1101", 0, 0},{ 3, "3001", 0, 2}})"},
        {model.GetModelShowEffectLuaStr(), "{{},{ 0, 0.00, 0.00, 0.00, 0.50, 0.00}}"},
        {model.Get_abreast_id_luaStr(), "{4,7}"},
        {model.Get_model_pos_luaStr(), "{}"},
        {model.Get_waitIDs_luaStr(), "{}"},
        {model.Get_update_model_luaStr(), "{}"},
        {model.Get_model_effPos_luaStr(), "{ }"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, c.expected);
        EXPECT_EQ(lua.CompileError(c.text), "") << c.text;
    }
    const std::string events = model.GetAllEventLuaStr();
    EXPECT_EQ(events, "{ {Type = animation, StartTime = 0, EndTime = 10, Switch = 1, AnimationTarget=1101, AnimationClipID=wave}, "
                      "{Type = audio, StartTime = 0, EndTime = 10, Switch = 1, AudioClipID=-1}")
        << "left open";
    // The closing brace is left to the caller, so it is added before compiling. A paragraph
    // without events follows the same rule and gives just the opening.
    EXPECT_EQ(lua.CompileError(events + "}"), "");
    EXPECT_EQ(EStory::EStoryDialogModel().GetAllEventLuaStr(), "{ ");
}

TEST(StrTool, BlankTextAndTheTailAfterASeparator) {
    // Blank covers an absent value, an empty text and pure white space. The ideographic space
    // U+3000 counts as well, though it takes three bytes in UTF-8. Spaces around a letter do not
    // make a text blank.
    const struct {
        EStory::Text text;
        bool blank;
    } blanks[] = {{std::nullopt, true}, {std::string(), true}, {std::string(" \t\r\n"), true},
                  {std::string("\u3000"), true}, {std::string(" a "), false}, {std::string("0"), false}};
    for (const auto& b : blanks) EXPECT_EQ(EStory::StrTool::IsNullStr(b.text), b.blank) << b.text.value_or("<absent>");
    // The split is at the last separator, taken as a whole even when it has two characters. A text
    // ending in it gives an empty tail, and one without it comes back unchanged.
    const struct {
        const char* text;
        const char* separator;
        const char* tail;
    } tails[] = {{"arts/audio/cv/vo_1", "/", "vo_1"}, {"a::b::c", "::", "c"}, {"abc/", "/", ""}, {"abc", "/", "abc"}};
    for (const auto& t : tails) EXPECT_EQ(EStory::StrTool::GetSubStr_End(t.text, t.separator), t.tail) << t.text;
}

}  // namespace
