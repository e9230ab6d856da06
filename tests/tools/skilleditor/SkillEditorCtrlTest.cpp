// The bridge over the fixture tool script: reading skills into records, saving them back in the
// script's table shapes, the id operations and the preview commands.
#include "tools/skilleditor/SkillEditorCtrl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "tools/skilleditor/SkillEditorDef.h"
#include "tools/skilleditor/SkillTable.h"
#include "tools/skilleditor/SkillToolFixture.h"

namespace SkillEditor {
namespace {

using Names = std::vector<std::string>;

// Runs the bridge against a real Lua script in a scratch folder. The tests compare the C++ records
// with the tables that the script itself holds, so an error in either direction of the conversion
// shows.
class SkillEditorCtrlTest : public qotest::SkillToolFixture {
protected:
    // Loads the tool script first and reads its skills second, because the records are built from
    // the tables of that script. A test that replaces a script or a reference file has to do so
    // before this call.
    void Start() {
        ctrl.InitLua(engine::GameObject::Create("MainUI"));
        ctrl.ReadAllData();
    }
    // The skill table the script holds for an id, as the last save left it.
    engine::LuaTable Saved(std::int32_t id) { return Script().GetTable("skills").Get<engine::LuaTable>(id); }

    SkillEditorCtrl ctrl;
};

TEST_F(SkillEditorCtrlTest, InitHandsTheFoldersToInitAndTheSceneObjectToSetup) {
    Start();
    const engine::LuaTable script = Script();
    EXPECT_EQ(script.Get<std::string>("toolsFolder"), scratch.Game() + "/LuaTools/");
    EXPECT_EQ(script.Get<std::string>("refFolder"), scratch.Game() + "/LuaScripts/ref/zh/");
    EXPECT_TRUE(script.Get("go").index() != 0) << "setup received the panel's scene object";
}

TEST_F(SkillEditorCtrlTest, AnEditorRunReadsTheReferenceFolderBesideTheDataFolder) {
    // Comes before Start, since the folder handed to the script is worked out during InitLua.
    scratch.Configure(true);
    // This file lies under the scratch root, not in the game folder that the other tests read
    // from.
    qotest::ScratchGame::Write(scratch.root / "LuaScripts/ref/zh/SkillTimeRef.lua",
                               "return { skills = { [5] = { endTime = 1 } }, models = {} }");
    Start();
    // Only that folder's reference file holds skill 5 alone.
    EXPECT_EQ(ctrl.GetAllKeys(), (std::vector<std::int32_t>{5}));
}

// The persistent folder is asked first and the packaged folder is the fallback. The fallback is
// plain path building: Other.lua gets a packaged path because no downloaded copy exists, and an
// empty script path gives the folder itself with its trailing slash.
TEST_F(SkillEditorCtrlTest, ADownloadedToolScriptWinsOverThePackagedOne) {
    scratch.Persistent("LuaTools/SkillEditor/SkillEditorUI.lua", "return { marker = 'downloaded' }");
    struct Case {
        const char* luaPath;
        std::string path;
    };
    const Case cases[] = {
        {"SkillEditor/SkillEditorUI.lua", (scratch.root / "data/GameRes/LuaTools/SkillEditor/SkillEditorUI.lua").string()},
        {"SkillEditor/Other.lua", scratch.Game() + "/LuaTools/SkillEditor/Other.lua"},
        {"", scratch.Game() + "/LuaTools/"},
    };
    for (const Case& c : cases) EXPECT_EQ(SkillEditorCtrl::GetLuaScriptPath("LuaTools", c.luaPath), c.path) << c.luaPath;
    // Require runs a script and so needs Lua started. This test does not go through InitLua, which
    // is why it starts Lua itself.
    Qolibs::LuaProxy::Init();
    // Require resolves its path by the same rule, so the marker of the downloaded copy comes back.
    // A missing script gives an invalid table.
    EXPECT_EQ(ctrl.Require("SkillEditor/SkillEditorUI.lua").Get<std::string>("marker"), "downloaded");
    EXPECT_FALSE(ctrl.Require("SkillEditor/Missing.lua").IsValid());
}

TEST_F(SkillEditorCtrlTest, ReadAllDataMakesRecordsInStartOrderFromIntegerKeysOnly) {
    Start();
    EXPECT_EQ(ctrl.GetAllKeys(), (std::vector<std::int32_t>{1001, 1002})) << "the key 'note' is no skill id";
    SkillData* skill = ctrl.Find(1001);
    ASSERT_NE(skill, nullptr);
    EXPECT_FLOAT_EQ(skill->EndTime, 2.5f);
    EXPECT_EQ(skill->AnimatType, 2);
    EXPECT_EQ(skill->TargetDis, 3);
    EXPECT_EQ(skill->DisplayOtherHeroType, 1);
    EXPECT_EQ(skill->CameraType, 3);

    // The lists come audio, effect, target, skip; sorting keeps "swing" before "glow" at 0.5.
    struct Entry {
        float time;
        int kind;
        std::string name;
    };
    // The kinds are 0 audio, 1 effect, 2 target and 3 skip. The script keeps one list for each
    // kind, and the record merges them by start time. At 0.5 the audio entry precedes the effect
    // because the sort is stable and audio is read first.
    const std::vector<Entry> expected = {
        {0.1f, 0, "shout"}, {0.3f, 1, "fireball"}, {0.5f, 0, "swing"},
        {0.5f, 1, "glow"},  {0.8f, 2, "burn"},     {1.2f, 3, ""},
    };
    // Stops here on a wrong count, as the loop and the fixed positions below index into the list.
    ASSERT_EQ(skill->AllTimeData.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const TimeBase& tb = *skill->AllTimeData[i];
        EXPECT_FLOAT_EQ(tb.StartTime, expected[i].time) << i;
        EXPECT_EQ(tb.TimeType, expected[i].kind) << i;
        // Each kind keeps its name in a field of its own. A skip entry has none and falls through
        // to the hit effect's name, which is empty.
        const std::string& name = tb.TimeType == 0 ? tb.AudioName : tb.TimeType == 1 ? tb.EftName : tb.HitEftName;
        EXPECT_EQ(name, expected[i].name) << i;
    }
    // The entry at 0.3, an effect of type 2, which carries a speed, an end point and a height.
    const TimeBase& shell = *skill->AllTimeData[1];
    EXPECT_EQ(shell.EftType, 2);
    EXPECT_EQ(shell.EftPointType, 1);
    EXPECT_EQ(shell.Speed, 12);
    EXPECT_EQ(shell.EftEndPointType, 2);
    EXPECT_FLOAT_EQ(shell.EftHeight, 1.5f);
    // The entry "glow" at 0.5. It carries an end time, and the speed it has no key for reads as 0.
    const TimeBase& placed = *skill->AllTimeData[3];
    EXPECT_FLOAT_EQ(placed.EndTime, 0.9f);
    EXPECT_EQ(placed.Speed, 0);
    const TimeBase& hit = *skill->AllTimeData[4];
    // The action is kept as the animator's hash of its name, not as the text.
    EXPECT_EQ(hit.TargetActType, engine::Animator::StringToHash("die"));
    EXPECT_EQ(hit.TargetHitPointType, 6);
    EXPECT_EQ(skill->AllTimeData[5]->SkipType, 2);

    // The older skip key still reads.
    ASSERT_EQ(ctrl.Find(1002)->AllTimeData.size(), 1u);
    EXPECT_EQ(ctrl.Find(1002)->AllTimeData[0]->SkipType, 1);
}

TEST_F(SkillEditorCtrlTest, SavingWritesEachKindsKeysAndArraysThatSurviveAReread) {
    Start();
    // A new skill has no entries yet. Its save must hold the base keys alone, without empty lists
    // for the four kinds.
    ASSERT_TRUE(ctrl.AddSkillId(7));
    ctrl.SaveBase(7);
    EXPECT_EQ(Keys(Saved(7)), (Names{"animatType", "cameraType", "dis", "displayOtherHero", "endTime"}));

    SkillData& skill = *ctrl.Find(7);
    struct Effect {
        int eftType;
        Names keys;
    };
    // The effect type decides which keys are written. Type 0 has an end time; types 1 and 2 have a
    // speed and an end point instead, and type 2 adds the height.
    const Effect effects[] = {
        {0, {"eType", "ename", "endTime", "epType", "time"}},
        {1, {"eType", "ename", "endpType", "epType", "speed", "time"}},
        {2, {"eType", "ename", "endpType", "epType", "height", "speed", "time"}},
    };
    for (const Effect& effect : effects) {
        auto tb = std::make_shared<TimeBase>();
        // All three effects get a value for every field, here speed 5, end point 2, end time 0.7
        // and height 3.5. Any key left out of the saved table is therefore the work of the save,
        // not of a missing value. The start times 1, 2 and 3 fix the order in which they are
        // saved.
        tb->SetEftData(1.0f + effect.eftType, effect.eftType, "e", 1, 5, 2, 0.7f, 3.5f);
        ctrl.AddTimeBase(7, tb);
    }
    // Added out of order on purpose: the saved array must start with 0.1.
    for (float time : {0.3f, 0.1f, 0.2f}) {
        auto tb = std::make_shared<TimeBase>();
        tb->SetAudioData(time, "a");
        ctrl.AddTimeBase(7, tb);
    }
    auto hit = std::make_shared<TimeBase>();
    hit->SetTargetData(0.4f, engine::Animator::StringToHash("hit02"), "spark", 5);
    ctrl.AddTimeBase(7, hit);
    auto skip = std::make_shared<TimeBase>();
    skip->SetSkipSkillData(0.6f, 4);
    ctrl.AddTimeBase(7, skip);
    ctrl.AddTimeBase(7, skip);  // its serial is held already
    // Three effects, three sounds, one target and one skip entry. The second attempt to add the
    // skip entry does not count.
    EXPECT_EQ(skill.AllTimeData.size(), 8u);
    ctrl.SetBase(7, 3.25f, 4, 2, 1, 2);
    ctrl.SaveBase(7);

    const engine::LuaTable saved = Saved(7);
    EXPECT_EQ(Keys(saved), (Names{"animatType", "audio", "cameraType", "dis", "displayOtherHero", "eft", "endTime",
                                 "skip", "target"}));
    // The arrays count from 1 without gaps, whatever order the entries were added in.
    EXPECT_EQ(Keys(saved.GetTable("audio")), (Names{"1", "2", "3"}));
    EXPECT_EQ(Keys(saved.GetTable("eft")), (Names{"1", "2", "3"}));
    EXPECT_EQ(Keys(saved.GetTable("target")), (Names{"1"}));
    EXPECT_EQ(Keys(saved.GetTable("skip")), (Names{"1"}));
    // The effects were given rising start times by type, so saved position i + 1 holds effect type
    // i.
    for (int i = 0; i < 3; ++i) {
        const engine::LuaTable entry = saved.GetTable("eft").Get<engine::LuaTable>(i + 1);
        EXPECT_EQ(Keys(entry), effects[i].keys) << "eType " << i;
    }
    // The time is a float widened to double, so it equals 0.1f exactly but not the double 0.1.
    EXPECT_EQ(saved.GetTable("audio").Get<engine::LuaTable>(1).Get<double>("time"), 0.1f) << "arrays in time order";
    EXPECT_EQ(Keys(saved.GetTable("target").Get<engine::LuaTable>(1)), (Names{"hitActHash", "hitEft", "hitType", "time"}));
    EXPECT_EQ(Keys(saved.GetTable("skip").Get<engine::LuaTable>(1)), (Names{"skipType", "time"}));

    // The script wrote its file; a reread brings every entry back, the skip entry among them.
    ctrl.ReReadAllData();
    // Sorted by start time, the eight entries are the sounds at 0.1, 0.2 and 0.3, the target at
    // 0.4, the skip at 0.6 and the effects at 1, 2 and 3. That gives the positions 3 to 7 used
    // below.
    const SkillData* reread = ctrl.Find(7);
    ASSERT_NE(reread, nullptr);
    EXPECT_FLOAT_EQ(reread->EndTime, 3.25f);
    EXPECT_EQ(reread->AnimatType, 4);
    EXPECT_EQ(reread->TargetDis, 2);
    ASSERT_EQ(reread->AllTimeData.size(), 8u);
    EXPECT_EQ(reread->AllTimeData[3]->TargetActType, engine::Animator::StringToHash("hit02"));
    EXPECT_EQ(reread->AllTimeData[4]->TimeType, SkillEditorDef::SKILL_TIME_SKIP);
    EXPECT_EQ(reread->AllTimeData[4]->SkipType, 4);
    EXPECT_FLOAT_EQ(reread->AllTimeData[5]->EndTime, 0.7f);
    EXPECT_FLOAT_EQ(reread->AllTimeData[5]->EftHeight, 0) << "an effect of type 0 carries no height";
    EXPECT_EQ(reread->AllTimeData[6]->Speed, 5);
    EXPECT_FLOAT_EQ(reread->AllTimeData[6]->EndTime, 0) << "a bullet carries no end time";
    EXPECT_FLOAT_EQ(reread->AllTimeData[7]->EftHeight, 3.5f);
}

// The selected id outlives its record, so a caller may hold a valid-looking id and still get null
// for the data.
TEST_F(SkillEditorCtrlTest, RemoveSkillSendsTheIdAloneAndKeepsTheSelection) {
    Start();
    ASSERT_TRUE(ctrl.SetSeletedSkillID(1001));
    ctrl.RemoveSkill(1001);
    EXPECT_EQ(ctrl.Find(1001), nullptr);
    EXPECT_EQ(ctrl.GetSeletedSkillId(), 1001);
    EXPECT_EQ(ctrl.GetSeletedSkillData(), nullptr);
    // The script notes the arguments of each update call. A removal is a call with the id and no
    // table after it, hence a count of 1.
    const engine::LuaTable update = Script().GetTable("updates").Get<engine::LuaTable>(1);
    EXPECT_EQ(update.Get<std::int64_t>("count"), 1);
    EXPECT_EQ(update.Get<std::int64_t>("id"), 1001);
    // Reading again shows that the script dropped the skill on its side too. Otherwise 1001 would
    // come back.
    ctrl.ReReadAllData();
    EXPECT_EQ(ctrl.GetAllKeys(), (std::vector<std::int32_t>{1002}));
}

TEST_F(SkillEditorCtrlTest, IdOperationsFollowTheMapAndTheSelection) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> present;
        std::int32_t selected;
        // Takes the bridge as a parameter because each row runs on one of its own.
        std::function<bool(SkillEditorCtrl&)> op;
        bool result;
        std::vector<std::int32_t> keys;
        std::int32_t selectedAfter;
    };
    // Adding or renaming to a free id selects that id, and a refused operation leaves both the ids
    // and the selection as they were. The last row differs from the one before it: after the
    // removal id 5 has no record, but selecting it still succeeds because it is already the
    // selected one.
    const Case cases[] = {
        {"add a free id", {5}, 5, [](auto& c) { return c.AddSkillId(9); }, true, {5, 9}, 9},
        {"add a held id", {5}, 5, [](auto& c) { return c.AddSkillId(5); }, false, {5}, 5},
        {"rename onto a held id", {5, 7}, 5, [](auto& c) { return c.ReSetSkillId(5, 7); }, false, {5, 7}, 5},
        {"rename a missing id adds", {3}, 3, [](auto& c) { return c.ReSetSkillId(5, 7); }, true, {3, 7}, 7},
        {"rename moves the record", {5}, 5, [](auto& c) { return c.ReSetSkillId(5, 8); }, true, {8}, 8},
        {"select a held id", {5, 6}, 5, [](auto& c) { return c.SetSeletedSkillID(6); }, true, {5, 6}, 6},
        {"select a missing id", {5}, 5, [](auto& c) { return c.SetSeletedSkillID(6); }, false, {5}, 5},
        {"select the selected id after its removal", {5}, 5,
         [](auto& c) {
             c.RemoveSkill(5);
             return c.SetSeletedSkillID(5);
         },
         true, {}, 5},
    };
    for (const Case& c : cases) {
        // No script is loaded for this bridge. The id operations work on the records in memory
        // alone.
        SkillEditorCtrl fresh;
        for (std::int32_t id : c.present) fresh.AddSkillId(id);
        // Adding selects the id added last, so the selection of the row has to be made after the
        // loop.
        fresh.SetSeletedSkillID(c.selected);
        // Kept to compare addresses: a rename must move the record, not build a new one from its
        // values.
        SkillData* before = fresh.Find(c.selected);
        EXPECT_EQ(c.op(fresh), c.result) << c.what;
        EXPECT_EQ(fresh.GetAllKeys(), c.keys) << c.what;
        EXPECT_EQ(fresh.GetSeletedSkillId(), c.selectedAfter) << c.what;
        if (std::string(c.what) == "rename moves the record") {
            EXPECT_EQ(fresh.Find(8), before) << "the same record moves";
        }
    }
    EXPECT_TRUE(SkillEditorCtrl().GetAllKeys().empty());
    // -1 stands for no selection in a bridge that has never had one.
    EXPECT_EQ(SkillEditorCtrl().GetSeletedSkillId(), -1);
}

TEST_F(SkillEditorCtrlTest, RemoveTimeDataDropsTheFirstEntryWithTheSerial) {
    SkillEditorCtrl fresh;
    fresh.AddSkillId(1);
    auto a = std::make_shared<TimeBase>();
    auto b = std::make_shared<TimeBase>();
    // Gives the two entries different start times, so their order in the list is settled.
    b->StartTime = 1;
    fresh.AddTimeBase(1, a);
    fresh.AddTimeBase(1, b);
    // The serial is given on construction, so two entries with equal contents can still be told
    // apart.
    EXPECT_NE(a->TimeSn, b->TimeSn);
    // A serial that belongs to neither entry: the list must stay whole.
    fresh.RemoveTimeData(1, a->TimeSn + b->TimeSn + 100);
    EXPECT_EQ(fresh.Find(1)->AllTimeData.size(), 2u);
    fresh.RemoveTimeData(1, a->TimeSn);
    ASSERT_EQ(fresh.Find(1)->AllTimeData.size(), 1u);
    EXPECT_EQ(fresh.Find(1)->AllTimeData[0], b);
    fresh.RemoveTimeData(2, b->TimeSn);  // no such skill
    EXPECT_EQ(fresh.Find(1)->AllTimeData.size(), 1u);
}

TEST_F(SkillEditorCtrlTest, PreviewCommandsReachTheTableSetupReturnedAndNothingBeforeInit) {
    ctrl.Play();  // before InitLua: nothing to call, nothing logged
    EXPECT_TRUE(logs.Lines().empty());
    Start();
    // Adding 42 also selects it, and the selected id is what Play passes to the script later on.
    ctrl.AddSkillId(42);
    ctrl.AddHero(2, "arts/heroes/knight.prefab");
    ctrl.ClearEnemy();
    ctrl.ClearCompanion();
    ctrl.Play();
    ctrl.SetBackHero();
    ctrl.SetFocusCamera(true);
    ctrl.SetHeroFarType(false);
    // The preview table logs each call with its name and arguments, in the order of arrival.
    const engine::LuaTable calls = Script().GetTable("preview").GetTable("calls");
    struct Call {
        const char* name;
        engine::LuaArgs args;
    };
    // Listed in the order in which the commands were issued above. Whole numbers reach the script
    // as 64-bit integers.
    const std::vector<Call> expected = {
        {"addHeroCall", {std::int64_t{2}, std::string("arts/heroes/knight.prefab")}},
        {"clearEnemy", {}},
        {"clearCompanion", {}},
        {"play", {std::int64_t{42}}},
        {"setBackHero", {}},
        {"setFocusCamera", {true}},
        {"setFarType", {false}},
    };
    // The counts must agree before the loop, which fetches one logged call for each expected one.
    ASSERT_EQ(Keys(calls).size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const engine::LuaTable call = calls.Get<engine::LuaTable>(static_cast<std::int64_t>(i + 1));
        EXPECT_EQ(call.Get<std::string>("name"), expected[i].name);
        const engine::LuaTable args = call.GetTable("args");
        // The count is logged apart from the arguments, so a command that should pass nothing is
        // checked for exactly that.
        ASSERT_EQ(args.Get<std::int64_t>("n"), static_cast<std::int64_t>(expected[i].args.size())) << expected[i].name;
        for (size_t a = 0; a < expected[i].args.size(); ++a) {
            const engine::LuaValue got = args.Get(static_cast<std::int64_t>(a + 1));
            // Compares the kind of the value as well as its content, since a Lua script treats
            // true and 1 as different things.
            EXPECT_EQ(got.index(), expected[i].args[a].index()) << expected[i].name;
            if (const auto* text = std::get_if<std::string>(&got)) {
                EXPECT_EQ(*text, std::get<std::string>(expected[i].args[a]));
            }
            if (const auto* number = std::get_if<std::int64_t>(&got)) {
                EXPECT_EQ(*number, std::get<std::int64_t>(expected[i].args[a]));
            }
            if (const auto* flag = std::get_if<bool>(&got)) {
                EXPECT_EQ(*flag, std::get<bool>(expected[i].args[a]));
            }
        }
    }
}

TEST_F(SkillEditorCtrlTest, ImportAllModelTakesTheStringsUnderIntegerKeysInKeyOrder) {
    Start();
    ctrl.ImportAllModel();
    // The order is that of the script's keys. Sorted by name, hero_archer would come first.
    EXPECT_EQ(ctrl.ModelNames(), (std::vector<std::string>{"hero_knight", "monster_slime", "hero_archer"}));
}

TEST_F(SkillEditorCtrlTest, AScriptThatFailsOrGivesNoTableLeavesTheBridgeEmpty) {
    // Written before Start, because InitLua is what loads the script.
    scratch.Packaged("LuaTools/SkillEditor/SkillEditorUI.lua", "error('broken tool')");
    Start();
    EXPECT_TRUE(ctrl.GetAllKeys().empty());
    // The error raised in Lua ends up in the log as an exception and does not leave InitLua or
    // ReadAllData.
    EXPECT_GE(logs.Count(engine::LogType::Exception, "broken tool"), 1);
    ctrl.Play();  // no preview table: nothing happens
}

TEST(SkillEditorDefTest, HitHashesMapToTheirLabelsPositionAndUnknownOnesToNone) {
    struct Case {
        int hash;
        int index;
    };
    // Hash 0 is the entry for no action. The hash of "stand" is valid for an animator but has no
    // label, so it maps to 0 as well.
    const Case cases[] = {
        {0, 0},
        {engine::Animator::StringToHash("hit01"), 1},
        {engine::Animator::StringToHash("hit02"), 2},
        {engine::Animator::StringToHash("hit03"), 3},
        {engine::Animator::StringToHash("die"), 4},
        {engine::Animator::StringToHash("stand"), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(SkillEditorDef::HitHash2Type(c.hash), c.index) << c.hash;
    // A label's position is the index that HitHash2Type returns: "die" gives 4, and position 4 is
    // the label for falling down.
    EXPECT_EQ(SkillEditorDef::TARGET_HIT_ACT_KEYs(), (std::vector<std::string>{"无", "受击1", "受击2", "受击3", "倒下"}));
    EXPECT_EQ(&SkillEditorDef::TARGET_HIT_ACT_KEYs(), &SkillEditorDef::TARGET_HIT_ACT_KEYs()) << "built once";
}

}  // namespace
}  // namespace SkillEditor
