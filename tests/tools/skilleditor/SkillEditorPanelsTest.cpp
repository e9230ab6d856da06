// The tool scene from its template: the host's preparation, the main panel's start and pause,
// the title bar's modes, the base panel, the entry cell, the list cells and the model list.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <functional>
#include <string>
#include <vector>

#include "core/runtime/LoopBehaviour.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tools/skilleditor/ChildComponentUtil.h"
#include "tools/skilleditor/STInput.h"
#include "tools/skilleditor/SkillEditor.h"
#include "tools/skilleditor/SkillEditorBaseUI.h"
#include "tools/skilleditor/SkillEditorCtrl.h"
#include "tools/skilleditor/SkillEditorDef.h"
#include "tools/skilleditor/SkillEditorFunctCell.h"
#include "tools/skilleditor/SkillEditorIDListUI.h"
#include "tools/skilleditor/SkillEditorMainUI.h"
#include "tools/skilleditor/SkillEditorRootBGUI.h"
#include "tools/skilleditor/SkillEditorSelHeroUI.h"
#include "tools/skilleditor/ToolSceneFixture.h"

namespace SkillEditor {
namespace {

using engine::Color;
using engine::GameObject;
using engine::LogType;

constexpr const char* kMain = "[UI_ROOT]/MAIN_UI";
constexpr const char* kBar = "[UI_ROOT]/MAIN_UI/RootBG";
constexpr const char* kBase = "[UI_ROOT]/MAIN_UI/Content/BaseUI";

// Compares channel by channel with a small tolerance. The text names the case, since the failure
// is reported from inside this helper.
void ExpectColor(const Color& actual, const Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-6f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-6f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-6f) << what;
}

// Builds the real tool scene from its template and works it through its buttons and widgets. The
// panels and the tests share one bridge, so a change made in a panel can be read straight from the
// bridge.
class SkillEditorPanelsTest : public qotest::ToolSceneFixture {
protected:
    // The scene, prepared by its first frame, and the bridge reading the fixture script's skills.
    void OpenScene() {
        Make("SkillEditorScene");
        // The host prepares the scene in its first frame, so the bridge is set up after it.
        RunFrames(1);
        // Starts the script at once, without the second that the main panel waits before doing so.
        // No scene object is passed.
        ctrl->InitLua(nullptr);
        ctrl->ReadAllData();
        ctrl->SetSeletedSkillID(1001);
    }
    std::string Shown(const char* path) { return Find<engine::Text>(path)->text(); }
    // Clicks the template's button at that path, as a player would.
    void Click(const std::string& path) { ASSERT_TRUE(Find<engine::Button>(path)->Click()) << path; }
    // Asks about the whole chain of parents: a node that is switched on under a hidden panel
    // counts as hidden.
    bool Active(const std::string& path) { return Object(path)->activeInHierarchy(); }

    // The single bridge that the panels use as well.
    SkillEditorCtrl* ctrl = SkillEditorCtrl::Instance();
};

TEST_F(SkillEditorPanelsTest, TheHostPreparesTheSceneInItsFirstFrame) {
    Make("SkillEditorScene");
    // Switched on beforehand, so that finding it hidden after the frame is the host's doing.
    Object("[UI_ROOT]/POP")->SetActive(true);
    RunFrames(1);
    for (const char* kept : {"[UI_ROOT]", "[CAMERAs]", "[Event_System]"}) {
        EXPECT_TRUE(Object(kept)->IsDontDestroyOnLoad()) << kept;
    }
    EXPECT_FALSE(Object("[UI_ROOT]/POP")->activeSelf());
    // The tick component is added to the UI root by the host, and it registers itself as the
    // instance that the rest of the tool asks for.
    auto* ticks = Object("[UI_ROOT]")->GetComponent<Qolibs::LoopBehaviour>();
    ASSERT_NE(ticks, nullptr);
    EXPECT_EQ(Qolibs::LoopBehaviour::Instance(), ticks);
    EXPECT_FALSE(ticks->enabled()) << "installed but disabled";
    auto* host = Find<SkillEditor>("[SKILL_EDITOR]");
    EXPECT_EQ(host->GetSceneCameraTrans(), &Object("[CAMERAs]/[SCENE_CAMERA]")->transform());

    // Re-parenting keeps the local placement.
    engine::Transform& moved = GameObject::Create("moved")->transform();
    moved.SetLocalPosition({3, 4, 5});
    host->SetToPopUI(&moved);
    EXPECT_EQ(moved.parent(), &Object("[UI_ROOT]/POP")->transform());
    // The local position is the same under the new parent, so the node's place in the world
    // follows that parent.
    EXPECT_EQ(moved.localPosition(), (engine::Vector3{3, 4, 5}));
    host->SetToMainUI(&moved);
    EXPECT_EQ(moved.parent(), &Object(kMain)->transform());
}

TEST_F(SkillEditorPanelsTest, AHostWithoutTheUiRootLogsItAndDoesNothingMore) {
    // The host stands alone in the scene: no template, and so no UI root to find.
    GameObject::Create("host")->AddComponent<SkillEditor>();
    RunFrames(1);
    EXPECT_EQ(logs.Count(LogType::Error, "[UI_ROOT] is null"), 1);
    // The host stops at the missing root and never gets as far as installing the tick component.
    EXPECT_EQ(Qolibs::LoopBehaviour::Instance(), nullptr);
}

TEST_F(SkillEditorPanelsTest, OneSecondAfterStartTheMainPanelStartsTheScriptAndHidesThePopUpNode) {
    Make("SkillEditorScene");
    RunFrames(2);
    // The host has hidden this node in its first frame already. It is switched on again so that
    // the main panel's own hiding can be seen.
    Object("[UI_ROOT]/POP")->SetActive(true);
    RunFrames(30);
    EXPECT_FALSE(Qolibs::LuaModule::Instance().HasEnv()) << "half a second in, nothing has started";
    // Together with the 32 frames before, this makes 63 frames, a little over one second at 60 a
    // second.
    RunFrames(31);
    const engine::LuaTable script = Script();
    EXPECT_EQ(script.Get<std::string>("refFolder"), scratch.Game() + "/LuaScripts/ref/zh/");
    EXPECT_TRUE(script.Get("go").index() != 0) << "setup got the main panel's object";
    EXPECT_FALSE(Object("[UI_ROOT]/POP")->activeSelf());
}

TEST_F(SkillEditorPanelsTest, ReleasingSpaceTwicePausesAndRestoresTheTimeAndTheTicks) {
    Make("SkillEditorScene");
    RunFrames(1);
    // A value other than 1, because restoring the old scale and resetting to 1 would otherwise
    // look alike.
    engine::Time::SetTimeScale(0.5f);
    auto* main = Find<SkillEditorMainUI>(kMain);
    // One press is a frame with the key down and a frame with it up. The switch happens on the
    // release, so each round toggles the pause once.
    for (int press = 0; press < 2; ++press) {
        engine::Input::SetKey(engine::KeyCode::Space, true);
        RunFrames(1);
        engine::Input::SetKey(engine::KeyCode::Space, false);
        RunFrames(1);
        if (press == 0) {
            // The pause stores the running scale before it sets 0, and switches the ticks off
            // along with the time.
            EXPECT_EQ(engine::Time::timeScale(), 0);
            EXPECT_EQ(main->lastTimeScale(), 0.5f);
            EXPECT_FALSE(Qolibs::LoopBehaviour::Instance()->enabled());
        }
    }
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    // -1 marks that no scale is stored, which is how the next release knows to pause and not to
    // restore.
    EXPECT_EQ(main->lastTimeScale(), -1);
    EXPECT_TRUE(Qolibs::LoopBehaviour::Instance()->enabled());
}

TEST_F(SkillEditorPanelsTest, TheTitleBarsModesCheckTheIdWithTheBridge) {
    OpenScene();
    auto* bar = Find<SkillEditorRootBGUI>(kBar);
    auto* input = Find<STInput>(std::string(kBar) + "/IdInput");
    struct Case {
        const char* what;
        bool rename;
        const char* shownBefore;
        const char* typed;
        const char* label;
        const char* logged;
        const char* shownAfter;
        std::int32_t selected;
        std::vector<std::int32_t> keys;
    };
    // An empty text and "12ab" are both read as 0, so both are refused with id 0 in the message. A
    // held id is refused with its own number. After a refusal the old id is shown and selected
    // again and the ids are unchanged. The last row starts a rename while no id is shown: there is
    // nothing to rename, so the bar goes into adding, as its label tells.
    const Case cases[] = {
        {"add with no id typed", false, "1001", "", "添加完成", "技能ID [0] 输入错误", "1001", 1001, {1001, 1002}},
        {"add a held id", false, "1001", "1002", "添加完成", "技能ID [1002] 创建失败", "1001", 1001, {1001, 1002}},
        {"add a text that is no id", false, "1001", "12ab", "添加完成", "技能ID [0] 输入错误", "1001", 1001, {1001, 1002}},
        {"add a free id", false, "1001", "55", "添加完成", nullptr, "55", 55, {55, 1001, 1002}},
        {"rename onto a held id", true, "1001", "1002", "改名完成", "技能ID [1002] 更新失败", "1001", 1001, {1001, 1002}},
        {"rename to a free id", true, "1001", "77", "改名完成", nullptr, "77", 77, {77, 1002}},
        {"rename with no id shown adds", true, "", "88", "添加完成", nullptr, "88", 88, {88, 1001, 1002}},
    };
    for (const Case& c : cases) {
        // Builds the records from the script again, which removes ids such as 55 that an earlier
        // row added without saving.
        ctrl->ReadAllData();
        ctrl->SetSeletedSkillID(1001);
        // The bar takes the current id from this text, so the row decides what a rename starts
        // from.
        Find<engine::Text>(std::string(kBar) + "/IdText")->SetText(c.shownBefore);
        Click(std::string(kBar) + (c.rename ? "/RightGroup/Rename" : "/AddSkill"));
        // The label tells the mode: one text for adding, another for renaming.
        EXPECT_EQ(Shown("[UI_ROOT]/MAIN_UI/RootBG/Finish/Label"), c.label) << c.what;
        // While an id is being typed, the input takes the place of the id text and the other
        // buttons are out of reach.
        EXPECT_TRUE(Active(std::string(kBar) + "/IdInput")) << c.what;
        EXPECT_FALSE(Active(std::string(kBar) + "/IdText")) << c.what;
        EXPECT_FALSE(Active(std::string(kBar) + "/RightGroup")) << c.what;
        input->SetInputTxt(c.typed);
        // Counted after the mode was opened, so that lines logged up to here do not count for the
        // Finish click.
        const auto before = logs.Lines().size();
        Click(std::string(kBar) + "/Finish");
        const auto lines = logs.Lines();
        if (c.logged != nullptr) {
            ASSERT_EQ(lines.size(), before + 1) << c.what;
            EXPECT_EQ(lines.back().type, LogType::Log) << c.what;
            // Cuts off whatever the logger puts in front and compares the message from its first
            // word on.
            EXPECT_EQ(lines.back().text.substr(lines.back().text.find("技能")), c.logged) << c.what;
        } else {
            // A success logs nothing at all.
            EXPECT_EQ(lines.size(), before) << c.what;
        }
        EXPECT_EQ(Shown("[UI_ROOT]/MAIN_UI/RootBG/IdText"), c.shownAfter) << c.what;
        EXPECT_EQ(ctrl->GetSeletedSkillId(), c.selected) << c.what;
        EXPECT_EQ(ctrl->GetAllKeys(), c.keys) << c.what;
        // The input is emptied after success and refusal alike, so the next edit starts with a
        // blank field.
        EXPECT_EQ(input->GetInputStrVal(), "") << c.what;
        // Finish leaves the edit mode in either case: the id text and the buttons come back, and
        // the input's own Finish button goes.
        EXPECT_EQ(bar->editType(), SkillEditorRootBGUI::EditType::NONE) << c.what;
        EXPECT_TRUE(Active(std::string(kBar) + "/IdText")) << c.what;
        EXPECT_FALSE(Active(std::string(kBar) + "/Finish")) << c.what;
        EXPECT_TRUE(Active(std::string(kBar) + "/RightGroup")) << c.what;
    }
}

TEST_F(SkillEditorPanelsTest, TheMainPanelSwitchesContentPanelsWithTheirTitlesAndAsksBeforeARemoval) {
    OpenScene();
    struct Case {
        const char* tab;
        const char* shown;
        const char* title;
        bool addTime;
    };
    // Base comes last, when another panel has already taken its place, so its tab has to bring it
    // back.
    const Case cases[] = {
        {"Time", "TimeUI", "时间序列数据", true},
        {"Hero", "SelHeroUI", "选择英雄", false},
        {"Base", "BaseUI", "基础信息", false},
    };
    for (const Case& c : cases) {
        Click(std::string(kMain) + "/Tabs/" + c.tab);
        // All three panels are checked after each click, since showing one must also hide the
        // other two.
        for (const char* panel : {"BaseUI", "TimeUI", "SelHeroUI"}) {
            EXPECT_EQ(Active(std::string(kMain) + "/Content/" + panel), std::string(panel) == c.shown) << c.title;
        }
        EXPECT_EQ(Shown("[UI_ROOT]/MAIN_UI/RootBG/Title"), c.title);
        // The button for adding an entry belongs to the time panel and goes away with it.
        EXPECT_EQ(Active(std::string(kBar) + "/RightGroup/AddTime"), c.addTime) << c.title;
    }
    // The click opens a question that names the selected id.
    Click(std::string(kBar) + "/RightGroup/Remove");
    EXPECT_TRUE(Active(std::string(kMain) + "/Alert"));
    EXPECT_EQ(Shown("[UI_ROOT]/MAIN_UI/Alert/AlertText"), "是否要删除ID:[1001]的技能?");

    auto* main = Find<SkillEditorMainUI>(kMain);
    // A loaded template is placed under the content node. A path that loads nothing gives null,
    // with no empty object in its place.
    GameObject* loaded = main->LoadContentUI(SkillEditorIDListUI::kCellTemplate);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->transform().parent(), &Object(std::string(kMain) + "/Content")->transform());
    EXPECT_EQ(main->LoadContentUI("arts/prefabs/tools/Missing.prefab"), nullptr);
}

TEST_F(SkillEditorPanelsTest, TheBasePanelShowsTheSelectedSkillAndRefusesAnEndTimeOfZero) {
    OpenScene();
    auto* base = Find<SkillEditorBaseUI>(kBase);
    // The widgets are filled with their options before a skill is shown.
    EXPECT_EQ(base->AnimatType()->GetDropdown()->options().size(), 7u) << "options from the option lists";
    EXPECT_FALSE(base->DisInput()->gameObject()->activeSelf()) << "the default hides the distance";
    // Going through the main panel, the id reaches the base panel, which fills its widgets from
    // the record.
    Find<SkillEditorMainUI>(kMain)->SetupSkillId(1001);
    EXPECT_EQ(base->AnimatType()->GetSelIdx(), 2);
    EXPECT_EQ(base->EndTimeInput()->GetInputStrVal(), "2.5");
    // The record holds just the distance, 3. The dropdown shows 1 because the distance is not
    // zero, and that in turn brings up the field with the number.
    EXPECT_EQ(base->DisType()->GetSelIdx(), 1);
    EXPECT_EQ(base->DisInput()->GetInputStrVal(), "3");
    EXPECT_TRUE(base->DisInput()->gameObject()->activeSelf());
    EXPECT_EQ(base->DisplayType()->GetSelIdx(), 1);
    EXPECT_EQ(base->CameraType()->GetSelIdx(), 3);

    // An end time of 0 counts as not entered. The save is refused with an error and the record
    // keeps its 2.5.
    base->EndTimeInput()->SetInputTxt("0");
    base->SaveSkillId();
    EXPECT_EQ(logs.Count(LogType::Error, "保存技能失败, 技能结束时间点未确认!!!"), 1);
    EXPECT_FLOAT_EQ(ctrl->Find(1001)->EndTime, 2.5f);

    base->EndTimeInput()->SetInputTxt("4.75");
    // Switching the dropdown off hides the field. What the field holds no longer matters: the save
    // writes 0.
    base->DisType()->SetSelIdx(0);
    EXPECT_FALSE(base->DisInput()->gameObject()->activeSelf());
    base->SaveSkillId();
    EXPECT_FLOAT_EQ(ctrl->Find(1001)->EndTime, 4.75f);
    EXPECT_EQ(ctrl->Find(1001)->TargetDis, 0) << "the distance counts only with its dropdown on";

    ctrl->RemoveSkill(1001);  // still selected, no record
    // With the id still selected but its record gone, the panel falls back to its defaults and
    // does not keep the values of the skill shown before.
    base->SetupSkillId(1001);
    EXPECT_EQ(base->AnimatType()->GetSelIdx(), 0);
    EXPECT_EQ(base->EndTimeInput()->GetInputStrVal(), "0");
    EXPECT_EQ(base->DisInput()->GetInputStrVal(), "0");
}

// Takes each kind of entry through the cell and back: the widgets are filled from the entry, the
// entry is wiped, and the save has to rebuild it from the widgets alone.
TEST_F(SkillEditorPanelsTest, AnEntryCellShowsEachKindAndSavesWhatItShows) {
    GameObject* object = Make("SkillEditorFunctCell");
    auto* cell = object->GetComponent<SkillEditorFunctCell>();
    const int die = engine::Animator::StringToHash("die");
    struct Case {
        const char* what;
        std::function<void(TimeBase&)> fill;
        int kind;
        float height;
        std::vector<const char*> shown, hidden;
    };
    // The kind decides which group of widgets is shown and how tall the cell is: 60 for audio, 100
    // for the others. Within an effect, type 0 shows the end time, while type 2 shows speed, end
    // point and height.
    const Case cases[] = {
        {"audio", [](TimeBase& tb) { tb.SetAudioData(0.5f, "swing"); }, 0, 60, {"Audio"}, {"Eft", "Target"}},
        {"placed effect", [](TimeBase& tb) { tb.SetEftData(1.25f, 0, "glow", 4, 0, 0, 0.9f, 0); }, 1, 100,
         {"Eft", "Eft/EndTime"}, {"Audio", "Target", "Eft/Speed", "Eft/EftEndPoint", "Eft/Height"}},
        {"shell", [](TimeBase& tb) { tb.SetEftData(0.75f, 2, "shell", 6, 12, 2, 0, 1.5f); }, 1, 100,
         {"Eft", "Eft/Speed", "Eft/EftEndPoint", "Eft/Height"}, {"Eft/EndTime"}},
        {"target", [die](TimeBase& tb) { tb.SetTargetData(0.8f, die, "burn", 6); }, 2, 100, {"Target"}, {"Audio", "Eft"}},
    };
    for (const Case& c : cases) {
        auto tb = std::make_shared<TimeBase>();
        c.fill(*tb);
        // A copy by value, because the cell keeps a pointer to the entry itself and that entry is
        // overwritten below.
        const TimeBase expected = *tb;
        cell->SetTimeData(tb);
        // A newly set entry counts as unsaved, and the yellow background says so.
        EXPECT_TRUE(cell->IsNeedSave()) << c.what;
        ExpectColor(cell->mBg->color(), {1, 0.92156863f, 0.015686275f, 1}, c.what);
        EXPECT_EQ(cell->mTypeDropdown->value(), c.kind) << c.what;
        EXPECT_EQ(cell->mLayoutEle->preferredHeight(), c.height) << c.what;
        for (const char* path : c.shown) EXPECT_TRUE(object->transform().Find(path)->gameObject()->activeSelf()) << c.what << " " << path;
        for (const char* path : c.hidden) EXPECT_FALSE(object->transform().Find(path)->gameObject()->activeSelf()) << c.what << " " << path;

        // Scribble over the entry: the save writes back what the widgets show.
        *tb = TimeBase();
        // The blank entry came with a serial of its own. The old one is put back, because the
        // serial is what identifies an entry in the skill's list.
        tb->TimeSn = expected.TimeSn;
        cell->SaveBtnClick();
        EXPECT_FALSE(cell->IsNeedSave()) << c.what;
        // Green marks the entry as saved.
        ExpectColor(cell->mBg->color(), {0, 1, 0, 1}, c.what);
        EXPECT_EQ(tb->TimeType, expected.TimeType) << c.what;
        EXPECT_FLOAT_EQ(tb->StartTime, expected.StartTime) << c.what;
        EXPECT_EQ(tb->AudioName, expected.AudioName) << c.what;
        // The cases pass 0 for the fields that their effect type does not show, so all of the
        // effect's fields can be compared.
        if (expected.TimeType == 1) {
            EXPECT_EQ(tb->EftType, expected.EftType) << c.what;
            EXPECT_EQ(tb->EftName, expected.EftName) << c.what;
            EXPECT_EQ(tb->EftPointType, expected.EftPointType) << c.what;
            EXPECT_EQ(tb->Speed, expected.Speed) << c.what;
            EXPECT_EQ(tb->EftEndPointType, expected.EftEndPointType) << c.what;
            EXPECT_FLOAT_EQ(tb->EndTime, expected.EndTime) << c.what;
            EXPECT_FLOAT_EQ(tb->EftHeight, expected.EftHeight) << c.what;
        }
        if (expected.TimeType == 2) {
            // The dropdown works with positions and the entry with hit point values. The value 6
            // is shown at index 1 and has to be turned back into 6 on saving.
            EXPECT_EQ(cell->mHitEftPointDropdown->value(), 1) << "hit point 6 shows as index 1";
            EXPECT_EQ(tb->TargetActType, die);
            EXPECT_EQ(tb->HitEftName, "burn");
            EXPECT_EQ(tb->TargetHitPointType, 6);
        }
    }
    // An unchanged mark leaves the background as it is.
    cell->mBg->SetColor({1, 0, 0, 1});
    // The cell is already marked as saved, so setting the same mark again must not repaint. The
    // red put there by hand stays.
    cell->SetNeedSaveStatus(false);
    ExpectColor(cell->mBg->color(), {1, 0, 0, 1}, "unchanged mark");

    std::vector<int> reports;
    // Delete does not remove anything by itself: the cell reports status 1 and passes itself
    // along, and the receiver acts on it.
    cell->SetStatusCall([&](int status, SkillEditorFunctCell* from) {
        EXPECT_EQ(from, cell);
        reports.push_back(status);
    });
    cell->mBtnDelete->Click();
    EXPECT_EQ(reports, std::vector<int>{1});
}

TEST_F(SkillEditorPanelsTest, ACellReportRemovesTheCellAndItsEntry) {
    OpenScene();
    auto* time = Find<SkillEditorTimeUI>("[UI_ROOT]/MAIN_UI/Content/TimeUI");
    Find<SkillEditorMainUI>(kMain)->onTimeClick();
    // Gives the panel just opened a frame before the test works with it.
    RunFrames(1);
    auto* cell = Make("SkillEditorFunctCell")->GetComponent<SkillEditorFunctCell>();
    // Holds its own share of the entry, so the comparison at the end stays valid after the skill
    // has let go of it.
    const auto entry = ctrl->Find(1001)->AllTimeData.front();
    cell->SetTimeData(entry);
    // The cell was made by hand and not by the panel, so it has to be put into the panel's list
    // for the report to find it there.
    time->Cells().emplace_back(cell);
    time->CellStatusCall(0, cell);
    // The cell object disappears with the frame that follows the report, and a search by name
    // finds nothing afterwards.
    RunFrames(1);
    EXPECT_TRUE(time->Cells().empty());
    EXPECT_EQ(GameObject::Find("SkillEditorFunctCell"), nullptr);
    // Skill 1001 has six entries in the fixture script. One is gone, and it was the first.
    EXPECT_EQ(ctrl->Find(1001)->AllTimeData.size(), 5u);
    EXPECT_NE(ctrl->Find(1001)->AllTimeData.front(), entry);
}

TEST_F(SkillEditorPanelsTest, TheIdListsRefuseASecondCellOfTheSameKeyAndTheirCellsKeepAlphaPointFour) {
    OpenScene();
    auto* list = Find<SkillEditorIDListUI>("[UI_ROOT]/MAIN_UI/IDList");
    std::vector<std::pair<int, int>> clicks;
    list->SetGroupClickCall([&](int type, int id) { clicks.emplace_back(type, id); });
    // A group cell is known by its kind and its id. The same pair, 2 and 1001, is refused with
    // null even under another title and model name.
    SkillEditorIDCell* group = list->AddGroup("fire", 2, 1001, "hero_knight");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(list->AddGroup("other title", 2, 1001, "x"), nullptr);
    EXPECT_NE(list->AddGroup("fire", 3, 1001, "hero_knight"), nullptr) << "another kind is another key";
    EXPECT_EQ(list->GroupCells().size(), 2u);
    // The two texts are easily confused: the id text shows the model's name, and the name text
    // shows the title.
    EXPECT_EQ(group->IdText()->text(), "hero_knight");
    EXPECT_EQ(group->NameText()->text(), "fire");
    EXPECT_EQ(group->transform().parent(), &Object("[UI_ROOT]/MAIN_UI/IDList/GroupContent")->transform());
    // The list passes on the kind and id of the clicked cell, which is the same pair that serves
    // as its key.
    group->gameObject()->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{2, 1001}}));

    // Items are told apart by id alone, so the second one with id 7 is dropped although its title
    // and model differ.
    list->AddItem("a", 7, "m");
    list->AddItem("b", 7, "n");
    ASSERT_EQ(list->ItemCells().size(), 1u);
    EXPECT_EQ(list->ItemCells()[0]->CellType, 0);

    struct Colouring {
        const char* what;
        std::function<void(SkillEditorIDCell&)> paint;
        Color idCell;
    };
    // The alpha is 0.4 in all three cases. The normal colour is passed in with an alpha of 1, and
    // that alpha is not taken over.
    const Colouring colourings[] = {
        {"single", [](auto& c) { c.SingleColor(); }, {0, 0.8235294f, 1, 0.4f}},
        {"double", [](auto& c) { c.DoubleColor(); }, {1, 0.9019608f, 0, 0.4f}},
        {"normal", [](auto& c) { c.NormalColor({0.2f, 0.3f, 0.4f, 1}); }, {0.2f, 0.3f, 0.4f, 0.4f}},
    };
    for (const Colouring& c : colourings) {
        c.paint(*group);
        ExpectColor(group->Background()->color(), c.idCell, c.what);
    }

    // The item view parks under another node and comes back under the list.
    engine::Transform& parking = GameObject::Create("parking")->transform();
    engine::Transform& view = Object("[UI_ROOT]/MAIN_UI/IDList/ItemScrollView")->transform();
    // Without a parking node the call leaves the view where it is.
    list->ItemContentToStopBy();
    EXPECT_EQ(view.parent(), &list->transform()) << "no parking node yet";
    list->SetStopbyTrans(&parking);
    list->ItemContentToStopBy();
    EXPECT_EQ(view.parent(), &parking);
    list->ItemContentBack();
    EXPECT_EQ(view.parent(), &list->transform());

    // Refresh empties both lists, the groups and the items.
    Click("[UI_ROOT]/MAIN_UI/IDList/Refresh");
    RunFrames(1);
    EXPECT_TRUE(list->GroupCells().empty());
    EXPECT_TRUE(list->ItemCells().empty());
}

TEST_F(SkillEditorPanelsTest, TheModelListShowsTheRoleAndMonsterFoldersThatHoldTheirTemplate) {
    OpenScene();
    const auto data = scratch.root / "data/arts/character";
    // A folder counts as a model if it holds a template with the folder's own name. The folder
    // "loose" holds only "other", so two of the three are listed.
    for (const char* model : {"role/hero_a/hero_a.prefab", "monster/slime/slime.prefab", "role/loose/other.prefab"}) {
        qotest::ScratchGame::Write(data / model, "{}");
    }
    Find<SkillEditorMainUI>(kMain)->onSeletedHeroClick();
    // The panel gets a frame after it is opened, before its callback is set and its list is
    // loaded.
    RunFrames(1);
    auto* models = Find<SkillEditorSelHeroUI>("[UI_ROOT]/MAIN_UI/Content/SelHeroUI");
    std::vector<std::string> picked;
    models->SetUseCall([&](const std::string& id) { picked.push_back(id); });
    models->LoadFileModel();
    ASSERT_EQ(models->Cells().size(), 2u);
    EXPECT_EQ(models->Cells()[0]->m_id, "hero_a");
    // The background tells where a model came from: blue for the role folder, yellow for the
    // monster folder. The roles are listed first.
    ExpectColor(models->Cells()[0]->Background()->color(), {0, 0, 1, 1}, "role");
    EXPECT_EQ(models->Cells()[1]->m_id, "slime");
    ExpectColor(models->Cells()[1]->Background()->color(), {1, 0.92156863f, 0.015686275f, 1}, "monster");
    EXPECT_EQ(models->Cells()[0]->transform().parent(),
              &Object("[UI_ROOT]/MAIN_UI/Content/SelHeroUI/View/Content")->transform());
    // A click hands over the model's folder name, without path or extension.
    models->Cells()[1]->gameObject()->GetComponent<engine::Button>()->Click();
    EXPECT_EQ(picked, std::vector<std::string>{"slime"});
    // Paints the same hue as the id cells get, but the alpha of 1 stays and is not lowered to 0.4.
    models->Cells()[0]->SingleColor();
    ExpectColor(models->Cells()[0]->Background()->color(), {0, 0.8235294f, 1, 1}, "a model cell keeps its alpha");

    // A cell template without its cell: every model is skipped, none is coloured.
    const std::string path = SkillEditorSelHeroUI::kCellTemplate;
    // Drops the template loaded earlier. With it still cached, the replacement put in place next
    // would not be read.
    Qolibs::ResMgr::Ins()->Clear(true, true);
    loader->assets[path] = std::make_shared<engine::ObjectTemplate>(path, R"({"name": "NoCell", "rect": {}})");
    // Loading starts the list afresh, so the two earlier cells must be gone from it as well.
    models->LoadFileModel();
    RunFrames(1);
    EXPECT_TRUE(models->Cells().empty()) << "a model whose cell does not load is skipped";
}

// Follows an edit through the whole tool: from the widgets into the record, from there into the
// script's table, and back again through a reread.
TEST_F(SkillEditorPanelsTest, AnEditedSkillIsSavedThroughTheScriptAndReadBack) {
    OpenScene();
    auto* bar = Find<SkillEditorRootBGUI>(kBar);
    // Shows the skill first, so that the values typed below replace the loaded ones and are not
    // overwritten by them.
    bar->SetId(1001);
    auto* base = Find<SkillEditorBaseUI>(kBase);
    base->EndTimeInput()->SetInputTxt("3.5");
    base->AnimatType()->SetSelIdx(4);
    auto* time = Find<SkillEditorTimeUI>("[UI_ROOT]/MAIN_UI/Content/TimeUI");
    auto* cell = Make("SkillEditorFunctCell")->GetComponent<SkillEditorFunctCell>();
    cell->SetTimeData(ctrl->Find(1001)->AllTimeData.front());  // "shout" at 0.1
    // The new name exists in the widget only. It reaches the entry when the save goes through the
    // time panel's cells.
    cell->mAudioInput->SetText("roar");
    // Puts the cell into the list that the save works through, as the panel did not make this cell
    // itself.
    time->Cells().emplace_back(cell);
    Click(std::string(kBar) + "/RightGroup/Save");

    const engine::LuaTable saved = Script().GetTable("skills").Get<engine::LuaTable>(1001);
    // 3.5 has an exact binary form, so the way from text through float to double loses nothing.
    EXPECT_EQ(saved.Get<double>("endTime"), 3.5);
    EXPECT_EQ(saved.Get<std::int64_t>("animatType"), 4);
    EXPECT_EQ(saved.GetTable("audio").Get<engine::LuaTable>(1).Get<std::string>("aname"), "roar");
    // No cell was made for the skip entry, and yet it has to be in the saved table: entries that
    // are not on show are written too.
    EXPECT_EQ(saved.GetTable("skip").Get<engine::LuaTable>(1).Get<std::int64_t>("skipType"), 2);

    // Builds the records anew from what the script stored, so the checks below no longer see the
    // edited objects.
    ctrl->ReReadAllData();
    const SkillData* reread = ctrl->Find(1001);
    ASSERT_NE(reread, nullptr);
    EXPECT_FLOAT_EQ(reread->EndTime, 3.5f);
    EXPECT_EQ(reread->AllTimeData.front()->AudioName, "roar");
    EXPECT_EQ(reread->AllTimeData.back()->TimeType, SkillEditorDef::SKILL_TIME_SKIP) << "skip entries survive";
}

TEST_F(SkillEditorPanelsTest, CopiesOfTheTemplatesKeepEveryComponentFieldAndReference) {
    for (const char* name : {"SkillEditorScene", "SkillEditorFunctCell", "SkillEditorIDCell", "SkillEditorSelHeroCell"}) {
        GameObject* original = Make(name);
        // The capture turns the object with its components, fields and references into JSON, so a
        // single comparison covers whatever the copy could have lost.
        const nlohmann::json captured = engine::ObjectTemplate::Capture(*original);
        EXPECT_EQ(engine::ObjectTemplate::Capture(*engine::Object::Instantiate(original)), captured) << name;
        // The references were read as written: the capture writes the same paths back.
        const nlohmann::json written = nlohmann::json::parse(Prefab(name));
        if (std::string(name) == "SkillEditorFunctCell") {
            // The field is a reference to another node and is written as a path. Had it not been
            // resolved on loading, the capture could not give the same path back.
            EXPECT_EQ(captured["components"][2]["fields"]["mEftHeightInput"], written["components"][2]["fields"]["mEftHeightInput"]);
        }
        // Removes the object at once, as no frame runs between two templates in this test.
        engine::Object::DestroyImmediate(original);
    }
}

TEST(ChildComponentUtilTest, MapsTheTreeByNameWithTheLaterOfTwoNamesWinning) {
    GameObject* root = GameObject::Create("panel");
    GameObject* first = GameObject::Create("Content");
    first->transform().SetParent(&root->transform());
    GameObject* view = GameObject::Create("View");
    view->transform().SetParent(&root->transform());
    // An inactive branch must be searched as well, and the second "Content" lies inside it.
    view->SetActive(false);
    GameObject* second = GameObject::Create("Content");
    second->transform().SetParent(&view->transform());
    second->AddComponent<engine::Image>();
    const auto nodes = ChildComponentUtil::GetChildren(&root->transform());
    // Four nodes but three names: the two called "Content" share one key.
    EXPECT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes.at("panel"), &root->transform());
    EXPECT_EQ(nodes.at("Content"), &second->transform()) << "inactive ones count, the later wins";
    // The typed form maps the component under the name of its node and leaves out nodes that lack
    // it. The first "Content" has no image and does not appear.
    const auto images = ChildComponentUtil::GetChildren<engine::Image>(&root->transform());
    EXPECT_EQ(images.size(), 1u);
    EXPECT_EQ(images.at("Content"), second->GetComponent<engine::Image>());
    // This is a plain test without a scene fixture, so it clears away its own tree.
    engine::Object::DestroyImmediate(root);
}

TEST(STInputTest, NumbersReadInTheInvariantFormAndAnythingElseAsZero) {
    struct Case {
        const char* text;
        int integer;
        float number;
    };
    // The whole text has to be a number, so a space before or after it, or a comma, gives 0. "1.5"
    // and "1e3" are numbers for the float reader but not for the integer one. "inf" and "nan" are
    // refused by both. 99999999999 is above the int limit of 2147483647 and reads as 0 there,
    // without wrapping, while the float can hold it.
    const Case cases[] = {
        {"", 0, 0},       {"12", 12, 12},     {"-3", -3, -3},   {"+4", 4, 4},       {"1.5", 0, 1.5f},
        {"1e3", 0, 1000}, {"abc", 0, 0},      {" 5", 0, 0},     {"5 ", 0, 0},       {"1,5", 0, 0},
        {"inf", 0, 0},    {"nan", 0, 0},      {"99999999999", 0, 99999999999.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(STInput::ParseInt(c.text), c.integer) << c.text;
        EXPECT_FLOAT_EQ(STInput::ParseFloat(c.text), c.number) << c.text;
    }
}

}  // namespace
}  // namespace SkillEditor
