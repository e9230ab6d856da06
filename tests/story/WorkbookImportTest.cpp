// The story workbook importer: the branch tree of dialogue rows and options, its flattening into
// linked paragraphs and back, goto tags resolved through the tag processor, the row conversion of
// every known column, the show-effect cell, the text utilities, and the section's rows and scene
// object. Workbooks are written with libxlsxwriter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>

#include "engine/runtime/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/XlsxException.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/support/TempDir.h"
#include "engine/text/FormatException.h"
#include "story/data/DialogPage.h"
#include "story/support/StorySettings.h"
#include "story/support/StoryWorkbook.h"
#include "story/workbook/BranchDataCtr.h"
#include "story/workbook/ReadExcelFile.h"

namespace {

using EStory::BranchData;
using EStory::DialogModelPtr;
using EStory::EStoryDialogModel;
using EStory::ReadExcelFile;
using Type = EStoryDialogModel::ParagraghType;
using engine::LogType;
using qotest::SheetRows;

// The tree as text: each row by its paragraph's id, its options in braces, each option as
// <start id: rows>.
std::string Shape(const BranchData& branch) {
    std::string text;
    for (const auto& row : branch.subBranchDatas) {
        // The separator goes in only once text holds something, so the result has no leading or
        // trailing space.
        if (!text.empty()) text += " ";
        text += std::to_string(row->Model->UniqueID);
        if (row->AllBranches.empty()) continue;
        text += "{";
        for (const auto& option : row->AllBranches) {
            // An option is itself a BranchData, so the same function prints its rows. Nested
            // options come out as nested braces, as in 101{<102:103{<104:105 106>} 107>} 108.
            text.append("<").append(std::to_string(option->Model->UniqueID)).append(":").append(Shape(*option)).append(">");
        }
        text += "}";
    }
    return text;
}

// "id->target,target" per paragraph, in list order.
std::vector<std::string> Links(const std::vector<DialogModelPtr>& models) {
    std::vector<std::string> links;
    for (const auto& model : models) {
        std::string link = std::to_string(model->UniqueID) + "->";
        // The bound goes through Items, and the list itself is dereferenced only inside the loop,
        // where an element is known to exist. A paragraph without targets prints as "104->".
        for (std::size_t i = 0; i < EStory::Items(model->BranchTargetIds).size(); ++i) {
            link.append(i ? "," : "").append(std::to_string((*model->BranchTargetIds)[i]));
        }
        links.push_back(link);
    }
    return links;
}

std::vector<Type> Types(const std::vector<DialogModelPtr>& models) {
    std::vector<Type> types;
    for (const auto& model : models) types.push_back(model->pType);
    return types;
}

// Gives the tests a temporary directory for their workbooks and story settings with two animation
// priority levels. The Write helpers return the path of a new workbook, which a test then hands to
// ReadExcelFile.
class WorkbookImportTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The position in this list decides a clip's priority: idle stands in the first entry and
        // wave in the second, and the column test expects 1 and 2 for them. Reordering the entries
        // breaks that test.
        settings.emplace(R"({"AnimationPriorityInfos": [{"SameLevelAnimations": ["idle"]}, {"SameLevelAnimations": ["wave"]}]})");
    }
    // A workbook of id, tag, type and line columns, one row per entry: {id, tag, type}.
    std::string Write(const SheetRows& dataRows, SheetRows headers = {{"唯一ID", "标签", "类型", "台本", "说话人"}}) {
        // The counter gives each workbook its own name, so a test or a loop can write several
        // without replacing an earlier one.
        const std::string path = dir / std::string("book").append(std::to_string(++books)).append(".xlsx");
        // The header row comes first, so the first data row lands on worksheet row 2. The row
        // numbers expected in the tests count from there.
        SheetRows rows = std::move(headers);
        rows.insert(rows.end(), dataRows.begin(), dataRows.end());
        qotest::WriteStoryWorkbook(path, rows);
        return path;
    }
    // Rows of ids from 101 with these types and no tags.
    std::string WriteTypes(const std::vector<std::string>& types) {
        SheetRows rows;
        // An id is used up for each entry, including those the importer drops, so a row can be
        // found from its id: id 101 + i stands on worksheet row i + 2.
        for (std::size_t i = 0; i < types.size(); ++i) rows.push_back({std::to_string(101 + i), "", types[i], "台词"});
        return Write(rows);
    }

    engine::testing::TempDir dir;
    int books = 0;
    // Optional because the settings are built in SetUp, after the base fixture has done its own
    // set-up, and not together with the fixture object.
    std::optional<qotest::StorySettings> settings;
};

// Through WriteTypes these become ids 101 to 108: 102 to 104 are the first option, 105 to 107 the
// second, and 108 follows both.
const std::vector<std::string> kEightRows = {"对话", "选项开始", "对话", "选项结束", "选项开始", "对话", "选项结束", "对话"};

TEST_F(WorkbookImportTest, TwoOptionsUnderARowFormTheTreeAndFlattenInWorksheetOrderWithTheirLinks) {
    const std::string path = WriteTypes(kEightRows);
    const auto root = ReadExcelFile::ConvertExcelToBranchDatas_BranchNested(path);
    ASSERT_TRUE(root);
    // Both options hang on 101, the row before the first option start. The end rows 104 and 107
    // stay inside their options as last rows, and 108 returns to the main line.
    EXPECT_EQ(Shape(*root), "101{<102:103 104><105:106 107>} 108");
    const auto& first = *root->subBranchDatas.front();
    EXPECT_FALSE(first.BranchSwitch) << "both options are closed";
    // Two numberings are in play. RowIndexInTheTable is the worksheet row, counted from 1 with the
    // header; RealRowIndex counts data rows from 0. Id 105 is the fifth data row, so it has 6 and
    // 4, and 108 has 9 and 7.
    EXPECT_EQ(first.AllBranches[1]->RowIndexInTheTable, 6);
    EXPECT_EQ(first.AllBranches[1]->RealRowIndex, 4);
    EXPECT_EQ(first.AllBranches[1]->Model->RowIndexInTheTable, 6);
    EXPECT_EQ(root->subBranchDatas.back()->RealRowIndex, 7);
    EXPECT_EQ(root->subBranchDatas.back()->RowIndexInTheTable, 9);

    std::vector<DialogModelPtr> models;
    root->ConvertToDialogModels_Linear(models);
    // A row with options links to each option's start, here 102 and 105. The last row before an
    // option's end skips the end row and links to the row where the options rejoin, so 103 and 106
    // both go to 108. End rows and the final row have no target.
    EXPECT_EQ(Links(models), (std::vector<std::string>{"101->102,105", "102->103", "103->108", "104->", "105->106",
                                                       "106->108", "107->", "108->"}));
    // The sheet calls 101 plain dialogue; it turns into haveBranches because options were attached
    // to it.
    EXPECT_EQ(Types(models), (std::vector<Type>{Type::haveBranches, Type::branchStart, Type::normal, Type::branchEnd,
                                                Type::branchStart, Type::normal, Type::branchEnd, Type::normal}));
    EXPECT_EQ(Links(ReadExcelFile::ReadExcel(path)), Links(models)) << "ReadExcel gives the flattened tree";
}

TEST_F(WorkbookImportTest, RowTypesBuildTheTreeAsTheyRead) {
    // Each case pairs a type column with the expected tree and the expected types after
    // flattening. A dropped row still uses up its id, which is why a shape can begin at 102.
    const struct {
        const char* name;
        std::vector<std::string> types;
        std::string shape;
        std::vector<Type> flattened;
    } cases[] = {
        {"a continuing row keeps its type under an option",
         {"连续分支", "选项开始", "对话", "选项结束"}, "101{<102:103 104>}",
         {Type::continuousBranch, Type::branchStart, Type::normal, Type::branchEnd}},
        {"an option inside an option", {"对话", "选项开始", "对话", "选项开始", "对话", "选项结束", "选项结束", "对话"},
         "101{<102:103{<104:105 106>} 107>} 108",
         {Type::haveBranches, Type::branchStart, Type::haveBranches, Type::branchStart, Type::normal, Type::branchEnd,
          Type::branchEnd, Type::normal}},
        {"an option end with no option open stays on the main line", {"对话", "选项结束@goto:#无", "对话"}, "101 102 103",
         {Type::normal, Type::branchEnd, Type::normal}},
        {"an option start before any row is ignored", {"选项开始", "对话"}, "102", {Type::normal}},
        {"types it does not know, and dialogue by containment", {"旁白", "对话内容", "", "连续分支x"}, "102", {Type::normal}},
    };
    // In the last case only the second row survives: dialogue is recognised when the cell merely
    // contains the word, as 对话内容 does, while 连续分支x is not taken for a continuing row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto root = ReadExcelFile::ConvertExcelToBranchDatas_BranchNested(WriteTypes(c.types));
        ASSERT_TRUE(root);
        EXPECT_EQ(Shape(*root), c.shape);
        std::vector<DialogModelPtr> models;
        root->ConvertToDialogModels_Linear(models);
        // The types are read after flattening, since plain rows that received options show as
        // haveBranches, whereas a continuing row with options stays continuousBranch.
        EXPECT_EQ(Types(models), c.flattened);
    }
}

TEST_F(WorkbookImportTest, ReadingStopsAtTheFirstRowWithoutAnIdAndNeedsTheTypeHeader) {
    // The third row has an id and a valid type but is still not read: a blank id ends the data and
    // is not just skipped.
    const std::string stops = Write({{"1", "", "对话"}, {"", "", "对话"}, {"3", "", "对话"}});
    EXPECT_EQ(Shape(*ReadExcelFile::ConvertExcelToBranchDatas_BranchNested(stops)), "1");
    const std::string untyped = Write({{"1", "对话"}, {"2", "对话"}}, {{"唯一ID", "种类"}});
    const auto root = ReadExcelFile::ConvertExcelToBranchDatas_BranchNested(untyped);
    // A missing type header gives an empty tree, not a null one. Null is the result for a workbook
    // that does not exist, so callers can tell the two apart.
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->subBranchDatas.empty());
    // Only the first 20 columns of the header row count.
    SheetRows late(1, std::vector<std::string>(21, "x"));
    late[0][0] = "唯一ID";
    // Index 20 is the twenty-first column, one past the limit, so the type header goes unseen and
    // the sheet reads as if it had none.
    late[0][20] = "类型";
    SheetRows row(1, std::vector<std::string>(21, ""));
    row[0][0] = "1";
    row[0][20] = "对话";
    EXPECT_TRUE(ReadExcelFile::ConvertExcelToBranchDatas_BranchNested(Write(row, late))->subBranchDatas.empty());
}

TEST_F(WorkbookImportTest, GotoTagsBecomeTheRowBeforeTheTagsRowAndAMissingTagIsLogged) {
    // The recorder has to exist before the workbook is read, because the unresolved tags are
    // reported during the read.
    const engine::testing::LogRecorder log;
    const std::string path = Write({
        {"11", "#开始", "对话@goto:#结束"},
        {"12", "", "选项开始"},
        {"13", "", "对话@goto:#无"},
        {"14", "", "选项结束@goto:#结束"},
        {"15", "", "对话@goto"},
        {"16", "#结束", "对话"},
    });
    const auto root = ReadExcelFile::ConvertExcelToBranchDatas_BranchNested(path);
    ASSERT_TRUE(root);
    ASSERT_EQ(Shape(*root), "11{<12:13 14>} 15 16");
    const auto& first = *root->subBranchDatas[0];
    // The stored value is the tag's worksheet row minus one: 7 - 1 = 6. It is not the paragraph's
    // id, which is 16.
    EXPECT_EQ(first.Model->NextID, 6) << "#结束 stands on worksheet row 7";
    EXPECT_EQ(first.AllBranches[0]->Model->NextID, 6) << "an option end's goto goes to its option's start";
    // An unresolved tag leaves NextID at -1, the same value as a row with no goto at all, so only
    // the log tells them apart.
    EXPECT_EQ(first.AllBranches[0]->subBranchDatas[0]->Model->NextID, -1);
    // The end row 14 carries the goto in the sheet, yet its own NextID stays -1 because the target
    // was stored on the option's start, 12.
    EXPECT_EQ(first.AllBranches[0]->subBranchDatas[1]->Model->NextID, -1);
    // Row 15 says @goto with no colon and no tag, so it counts as unresolved, and the message
    // names the piece itself, goto.
    EXPECT_EQ(root->subBranchDatas[1]->Model->NextID, -1);
    EXPECT_EQ(root->subBranchDatas[2]->Model->NextID, -1);
    const auto errors = log.Texts(LogType::Error);
    // The match is on the whole text, including the space at the end, and the count of 1 makes
    // sure the same tag is not reported twice.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "ID 13 ：未找到对应的 goto 标签 #无 "), 1);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "ID 15 ：未找到对应的 goto 标签 goto "), 1)
        << "a piece too short to hold a tag names none";
}

TEST_F(WorkbookImportTest, AFlattenedSectionRebuildsTheSameTreeAndTheSameLinks) {
    const std::string path = WriteTypes({"对话", "选项开始", "对话", "选项开始", "对话", "选项结束", "选项结束", "选项开始",
                                         "对话", "选项结束", "连续分支", "对话"});
    const auto read = ReadExcelFile::ConvertExcelToBranchDatas_BranchNested(path);
    EStory::DialogPage page;
    page.AllDialogModels = ReadExcelFile::ReadExcel(path);
    // The links are saved as text before the rebuild, because ConvertToBranchData empties the
    // targets of the paragraphs it is given.
    const std::vector<std::string> links = Links(*page.AllDialogModels);
    const auto rebuilt = page.ConvertToBranchData();
    EXPECT_EQ(Shape(*rebuilt), Shape(*read));
    for (const auto& model : *page.AllDialogModels) EXPECT_TRUE(model->BranchTargetIds->empty()) << "links are cleared";
    // This copies pointers, so the comparison after the refresh asks for the same paragraph
    // objects in the same order, not merely for equal contents.
    const std::vector<DialogModelPtr> before = *page.AllDialogModels;
    // Refreshing rebuilds the tree, flattens it again and fills in the links cleared above, so the
    // page ends up with the links it had after import.
    page.RefreshBranchRelationship();
    EXPECT_EQ(*page.AllDialogModels, before) << "the same paragraphs in the same order";
    EXPECT_EQ(Links(*page.AllDialogModels), links);
}

TEST_F(WorkbookImportTest, RebuildingFollowsEachParagraphsType) {
    auto paragraph = [](int id, Type type) {
        auto model = std::make_shared<EStoryDialogModel>();
        model->UniqueID = id;
        model->pType = type;
        // The targets start out unset, so the links checked at the end can only come from the
        // page's own rebuild.
        model->BranchTargetIds.reset();
        return model;
    };
    EStory::DialogPage page;
    page.AllDialogModels = std::vector<DialogModelPtr>{paragraph(1, Type::branchStart), paragraph(2, Type::normal),
                                                       paragraph(3, Type::none), paragraph(4, Type::branchStart),
                                                       paragraph(5, Type::branchEnd), paragraph(6, Type::normal)};
    const auto root = page.ConvertToBranchData();
    // Differs from the workbook reader, which ignores an option start that has no row above it.
    // Here paragraph 1 is kept as an ordinary row, so no existing paragraph of that kind is lost.
    EXPECT_EQ(Shape(*root), "1 2{<4:5>} 6") << "a start with no row above stays a row; type none is left out";
    EXPECT_EQ(page.AllDialogModels->at(1)->pType, Type::haveBranches);
    // The index counts only the paragraphs that are kept. Paragraph 6 is at place 5 in the list,
    // but 3 is left out, so 1, 2, 4, 5 and 6 are numbered 0 to 4.
    EXPECT_EQ(root->subBranchDatas[2]->RealRowIndex, 4);
    page.RefreshBranchRelationship();
    // Five entries remain: the refresh also removes paragraph 3 from the page's list.
    EXPECT_EQ(Links(*page.AllDialogModels), (std::vector<std::string>{"1->2", "2->4", "4->6", "5->", "6->"}))
        << "the paragraph before the option's end row is its start here, and it rejoins at 6";
}

TEST_F(WorkbookImportTest, BranchRowsArePlacesOfLaterParagraphsTheLinksName) {
    auto paragraph = [](int id, std::vector<std::int32_t> targets, std::vector<std::int32_t> staleRows) {
        auto model = std::make_shared<EStoryDialogModel>();
        model->UniqueID = id;
        model->BranchTargetIds = std::move(targets);
        // The old row 7 is planted so that the test shows the list being replaced. If the new
        // places were appended, the first case would give 7, 3.
        model->GetBranchExcelRows() = std::move(staleRows);
        return model;
    };
    // Places count from 1. In the second case paragraph 1 targets ids 4 and 2: id 4 stands at
    // places 3 and 4 and id 2 at place 2, giving 3, 4, 2. The targets of the second and last
    // paragraphs lie before them and yield nothing.
    const struct {
        const char* name;
        std::vector<DialogModelPtr> models;
        std::vector<std::vector<std::int32_t>> rows;
    } cases[] = {
        {"the first targets the third", {paragraph(1, {3}, {7}), paragraph(2, {}, {7}), paragraph(3, {}, {7})}, {{3}, {}, {}}},
        {"targets in order, every later match, none earlier",
         {paragraph(1, {4, 2}, {}), paragraph(2, {1}, {}), paragraph(4, {}, {}), paragraph(4, {2}, {})},
         {{3, 4, 2}, {}, {}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EStory::DialogPage page;
        // The page and the case share the paragraph objects, so the rows filled in through the
        // page can be read back from c.models.
        page.AllDialogModels = c.models;
        page.LoadBranchExcelRows();
        std::vector<std::vector<std::int32_t>> rows;
        for (const auto& model : c.models) rows.push_back(model->GetBranchExcelRows());
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(WorkbookImportTest, TheSectionLoadsIntoTheSceneAsAnObjectNamedWithTheLocalTime) {
    const char* zone = std::getenv("TZ");
    // The text is copied before setenv, which may invalidate the storage getenv returned. After
    // that, zone is only tested for null, to choose between restoring and removing the variable.
    const std::string savedZone = zone ? zone : "";
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the changed TZ. The call is needed again after the variable is
    // restored.
    tzset();
    std::tm instant{};
    // std::tm counts years from 1900 and months from 0, so 11 is December. The seconds stay 0 from
    // the initialiser, matching the :00 in the expected name.
    instant.tm_year = 2026 - 1900;
    instant.tm_mon = 11;
    instant.tm_mday = 29;
    instant.tm_hour = 6;
    instant.tm_min = 49;
    // timegm reads the fields as UTC. With the zone also set to UTC, the local time in the
    // object's name equals the fields set here.
    engine::WallClock::Set(std::chrono::system_clock::from_time_t(timegm(&instant)));
    EStory::DialogPage page;
    page.AllDialogModels = ReadExcelFile::ReadExcel(WriteTypes({"对话", "对话"}));
    engine::GameObject* made = page.LoadInHierarchy();
    // Clock and zone are restored before the first assertion, because a failing ASSERT leaves the
    // test at once and would pass the changed state on to later tests.
    engine::WallClock::UseReal();
    if (zone) setenv("TZ", savedZone.c_str(), 1); else unsetenv("TZ");
    tzset();

    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "DialogPage12/29/2026 06:49:00");
    const auto* holder = made->GetComponent<EStory::BranchDataCtr>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->AllDialogModels, *page.AllDialogModels);
}

TEST_F(WorkbookImportTest, EveryKnownColumnFillsItsParagraphField) {
    const SheetRows headers = {{"唯一ID", "标签", "类型", "模型ID", "2D模型ID", "贴图模型ID", "说话人", "台本", "动作", "演出效果",
                                "模型资源路径", "背景图", "备注", "位置", "音效", "背景音乐", "角色暗亮", "震屏", "角色震屏时间",
                                "通讯效果"}};
    const std::string path = Write({{"1011", "", "对话", "", "1101，1102", "3001", "1101", "你好", "idle, wave", "回忆,背景亮度:0.5",
                                     "a/b,c/d", "bg_01", "备注一", "left,2", "s_01,s_02", "bgm_01", "0,1", "3", "0.5,1.5", "1,2"},
                                    {"1012", "", "对话", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}},
                                   headers);
    const auto models = ReadExcelFile::ReadExcel(path);
    ASSERT_EQ(models.size(), 2u);
    const EStoryDialogModel& model = *models[0];
    EXPECT_EQ(model.UniqueID, 1011);
    EXPECT_EQ(model.SpeakerID, "1101");
    // SetShowEffect stores its own cell in DialogString, so the line column has to be applied
    // after it, although it stands further left in the sheet. In the other order this would read
    // 回忆,背景亮度:0.5.
    EXPECT_EQ(model.DialogString, "你好") << "the line text follows the show effect";
    EXPECT_EQ(model.Is_memory, 1);
    EXPECT_EQ(model.pageShowEffect.brightness, 0.5);
    EXPECT_EQ(model.ReMark, "备注一");
    EXPECT_EQ(model.BGPic, "bg_01");
    EXPECT_EQ(model.MusicID, "bgm_01");
    EXPECT_EQ(model.ScreenShake, 3);
    EXPECT_EQ(model.RowIndexInTheTable, 2);
    // The first model column is empty, so the 2D one decides both the kind and the characters. The
    // 3001 in the third model column adds no character.
    EXPECT_EQ(model.BGInfos, EStory::BGInfo::Model2D) << "the first filled model column";
    using Info = EStory::EStoryDialogCharactorInfo;
    ASSERT_EQ(model.GetAllCharacterIDs(), (std::vector<std::string>{"1101", "1102"}));
    const Info& left = *model.AllCharactors->at(0);
    const Info& right = *model.AllCharactors->at(1);
    EXPECT_EQ(left.ChaLocation, Info::CharactorLocation::left);
    // A position may be given by name or by number: the cell is left,2, and 2 stands for middle.
    EXPECT_EQ(right.ChaLocation, Info::CharactorLocation::middle);
    EXPECT_EQ(left.CharactorResPath, "a/b");
    EXPECT_EQ(right.CharactorResPath, "c/d");
    EXPECT_EQ(left.NotInShadow, 0);
    EXPECT_EQ(right.NotInShadow, 1);
    EXPECT_EQ(left.showEffect.shakeTime, 0.5);
    EXPECT_EQ(right.showEffect.shakeTime, 1.5);
    EXPECT_EQ(left.communicationType, Info::GetCharactorEffectType("1"));
    EXPECT_EQ(right.communicationType, Info::GetCharactorEffectType("2"));
    EXPECT_EQ(left.modelType, Info::CharactorModelType::model2D);
    ASSERT_EQ(EStory::Items(model.AllTracks).size(), 2u);
    const auto& clips = EStory::Items(model.AllTracks->at(0)->AllEvents);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->AnimationData.AnimationTarget, "1101");
    EXPECT_EQ(clips[0]->AnimationData.AnimationClipID, "idle");
    EXPECT_EQ(clips[0]->AnimationData.Priority, 1);
    EXPECT_EQ(clips[1]->AnimationData.AnimationClipID, "wave");
    EXPECT_EQ(clips[1]->AnimationData.Priority, 2);
    // Clips follow one another on their track, so wave starts at 30. Sounds do not: the second one
    // below starts at 0 and lasts for the paragraph's whole time.
    EXPECT_EQ(clips[1]->StartTime, 30);
    const auto& sounds = EStory::Items(model.AllTracks->at(1)->AllEvents);
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1]->AudioData.AudioClipID, "s_02");
    EXPECT_EQ(sounds[1]->StartTime, 0);
    EXPECT_EQ(sounds[1]->EndTime, model.TotalTime);

    const EStoryDialogModel& bare = *models[1];
    // A freshly built paragraph serves as the reference, so the test keeps holding if the
    // construction values change.
    const EStoryDialogModel defaults;
    EXPECT_EQ(bare.UniqueID, 1012);
    EXPECT_EQ(bare.DialogString, defaults.DialogString) << "empty cells leave the construction values";
    EXPECT_EQ(bare.MusicID, defaults.MusicID);
    EXPECT_EQ(bare.BGInfos, defaults.BGInfos);
    EXPECT_TRUE(EStory::Items(bare.AllCharactors).empty());
    EXPECT_TRUE(EStory::Items(bare.AllTracks).empty());
    // rowID is static and keeps the id of the last row read, as text. SetShowEffect puts it in its
    // messages.
    EXPECT_EQ(ReadExcelFile::rowID, "1012");
}

TEST_F(WorkbookImportTest, MissingDamagedAndUnreadableWorkbooksFailClearly) {
    const engine::testing::LogRecorder log;
    // A missing file is reported by an empty result, while a damaged one throws, so a caller has
    // to handle both.
    EXPECT_EQ(ReadExcelFile::ConvertExcelToBranchDatas_BranchNested(dir / "missing.xlsx"), nullptr);
    EXPECT_TRUE(ReadExcelFile::ReadExcel(dir / "missing.xlsx").empty());
    const std::string damaged = dir / "damaged.xlsx";
    // The first four bytes are the signature of a ZIP archive, the container of xlsx files, but no
    // archive follows them.
    engine::testing::TempDir::Write(damaged, "PK\x03\x04 not a workbook");
    EXPECT_THROW(ReadExcelFile::ReadExcel(damaged), engine::XlsxException);
    const auto errors = log.Texts(LogType::Error);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) { return e.starts_with("处理Excel文件失败: "); }));
    const SheetRows headers = {{"唯一ID", "类型", "震屏", "演出效果"}};
    // Each workbook has one cell that is not a number where one is needed: the shake, the id and
    // the text offset. The offset 左、右 has its two parts and so gets as far as number conversion,
    // which throws; an offset with one part is only logged.
    for (const SheetRows& rows : {SheetRows{{"1", "对话", "强"}}, SheetRows{{"x1", "对话"}},
                                  SheetRows{{"1", "对话", "", "文字位置:左、右"}}}) {
        EXPECT_THROW(ReadExcelFile::ReadExcel(Write(rows, headers)), engine::FormatException) << rows[0][1];
    }
}

TEST_F(WorkbookImportTest, ShowEffectItemsSetTheirFieldsAndBadValuesAreLoggedAndLeaveThem) {
    using M = EStoryDialogModel;
    using EStory::DisappearType;
    const char* kMask = "arts/storyPrefab/prefab/common/prefab/StoryMask.prefab";
    const struct {
        std::string cell;
        std::function<void(const M&)> check;
        std::vector<std::string> errors;
    } cases[] = {
        {"回忆,背景亮度:0.5",
         [](const M& m) {
             EXPECT_EQ(m.Is_memory, 1);
             EXPECT_EQ(m.pageShowEffect.brightness, 0.5);
             // The complete cell also becomes the line text, which the line column later replaces
             // when a workbook is read.
             EXPECT_EQ(m.DialogString, "回忆,背景亮度:0.5");
         },
         {}},
        {"背景音乐响度:0.25,文字位置:1.5、-2,闪屏次数:3,闪屏时间:0.2,上下震动距离:4,左右震动距离:5.5",
         [](const M& m) {
             EXPECT_EQ(m.pageShowEffect.backgroundMusicVolume, 0.25);
             EXPECT_EQ(m.pageShowEffect.wordOffsetX, 1.5);
             EXPECT_EQ(m.pageShowEffect.wordOffsetY, -2);
             EXPECT_EQ(m.pageShowEffect.splashCount, 3);
             EXPECT_EQ(m.pageShowEffect.splashTime, 0.2);
             EXPECT_EQ(m.pageShowEffect.shakeTopDownDistance, 4);
             EXPECT_EQ(m.pageShowEffect.shakeLeftRightDistance, 5.5);
         },
         {}},
        {"背景淡入:FadeLR,背景淡出:5,背景特效开始:a、b,背景特效结束:c",
         [](const M& m) {
             // A fade may be given by its name or by its number; 5 selects FadeMid.
             EXPECT_EQ(m.pageShowEffect.appearType, DisappearType::FadeLR);
             EXPECT_EQ(m.pageShowEffect.disappearType, DisappearType::FadeMid);
             EXPECT_EQ(m.pageShowEffect.backgroundStartEffects, (std::vector<std::string>{"a", "b"}));
             EXPECT_EQ(m.pageShowEffect.backgroundStopEffects, (std::vector<std::string>{"c"}));
         },
         {}},
        {"黑屏转场,回忆",
         [&](const M& m) {
             EXPECT_EQ(m.prefabPath, kMask);
             EXPECT_EQ(m.Dialog, 0);
             EXPECT_EQ(m.RunTalkTime, 1000);
             EXPECT_EQ(m.DestoryTime, 3000);
             EXPECT_EQ(m.Is_memory, 0) << "items after a transition are not read";
         },
         {}},
        {"回忆,转场效果:arts/mask.prefab,背景亮度:x",
         [](const M& m) {
             EXPECT_EQ(m.prefabPath, "arts/mask.prefab");
             EXPECT_EQ(m.Is_memory, 1);
             // The bad brightness after the transition neither changes the value nor logs an
             // error, which shows that reading stopped there. The 回忆 before it still took effect.
             EXPECT_EQ(m.pageShowEffect.brightness, 0.25);
         },
         {}},
        {"背景亮度:亮,背景音乐响度:,文字位置:1,背景淡入:Fade,背景淡出:1.5,背景特效开始:,背景特效结束:、",
         [](const M& m) {
             EXPECT_EQ(m.pageShowEffect.brightness, 0.25) << "as it was";
             // Fade is only the beginning of a valid name, and a name has to match in full, so the
             // type set before the call remains.
             EXPECT_EQ(m.pageShowEffect.appearType, DisappearType::CutInTD);
             EXPECT_EQ(m.pageShowEffect.backgroundStartEffects, (std::vector<std::string>{"old"}));
         },
         {"ID 7 ：背景亮度参数 亮 输入错误，参数应为 double 类型", "ID 7 ：背景音乐响度参数  输入错误，参数应为 double 类型",
          "ID 7 ：文字位置参数 1 输入错误，参数应该写成 文字位置：x、y 的形式", "ID 7 ：背景淡入参数 Fade 输入错误，参数应为 int 类型",
          "ID 7 ：背景淡出参数 1.5 输入错误，参数应为 int 类型", "ID 7 ：背景特效开始参数  输入错误，参数应为 int 类型",
          "ID 7 ：背景特效结束参数 、 输入错误，参数应为 int 类型"}},
        {"闪屏次数:2.5,闪屏时间:快,上下震动距离:,左右震动距离:-\r\n",
         [](const M& m) { EXPECT_EQ(m.pageShowEffect.splashCount, 0); },
         {"ID 7 闪屏次数 2.5 输入错误，参数应为 int 类型", "ID 7 闪屏时间 快 输入错误，参数应为double类型",
          "ID 7 上下震动距离  输入错误，参数应为double类型", "ID 7 左右震动距离 - 输入错误，参数应为double类型"}},
    };
    // SetShowEffect receives only the model and the cell, so the id in its messages comes from
    // this static, which a workbook read would otherwise set.
    ReadExcelFile::rowID = "7";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        // A recorder for each case keeps the messages of one cell out of the next comparison.
        const engine::testing::LogRecorder log;
        M model;
        // These starting values differ from what the cells ask for, so a field that was left alone
        // can be told from one that was set.
        model.pageShowEffect.brightness = 0.25;
        model.pageShowEffect.appearType = DisappearType::CutInTD;
        model.pageShowEffect.backgroundStartEffects = std::vector<std::string>{"old"};
        ReadExcelFile::SetShowEffect(model, c.cell);
        c.check(model);
        // Number, order and wording must all match, so a case with an empty list also requires
        // that nothing was logged.
        EXPECT_EQ(log.Texts(LogType::Error), c.errors);
    }
    M model;
    ReadExcelFile::SetShowEffect(model, "回忆,\n背景亮度:\r0.5");
    EXPECT_EQ(model.DialogString, "回忆,背景亮度:0.5") << "line breaks are removed first";
    EXPECT_EQ(model.pageShowEffect.brightness, 0.5);
}

TEST_F(WorkbookImportTest, TextUtilitiesSplitAndCleanCells) {
    EXPECT_EQ(ReadExcelFile::ReplaceChinesePunctuation(std::string("a，b；c：d,e")), "a,b;c:d,e");
    EXPECT_EQ(ReadExcelFile::ReplaceChinesePunctuation(std::nullopt), std::nullopt);
    const struct {
        EStory::Text text;
        bool empty;
    } blanks[] = {{std::nullopt, true}, {"", true}, {" \t\u3000", true}, {" x ", false}};
    // The ideographic space U+3000 counts as blank, and so does an absent text.
    for (const auto& b : blanks) EXPECT_EQ(ReadExcelFile::EmptyString(b.text), b.empty) << b.text.value_or("(none)");
    const struct {
        std::string text;
        std::vector<std::string> comma, space;
    } splits[] = {
        {" a ，b,, c ", {"a", "b", "", "c"}, {"a", ",b,,", "c"}},
        {"", {""}, {""}},
        {"\u3000甲 乙\u3000", {"甲 乙"}, {"甲", "乙"}},
    };
    // Full-width commas are converted first and outer blanks trimmed. Splitting at commas keeps
    // empty pieces, so a ，b,, c gives four, and an empty text gives one empty piece, not none.
    // Splitting at spaces leaves the commas in place.
    for (const auto& s : splits) {
        SCOPED_TRACE(s.text);
        EXPECT_EQ(ReadExcelFile::SplitStr_comma(s.text), s.comma);
        EXPECT_EQ(ReadExcelFile::SplitStr_space(s.text), s.space);
    }
    EXPECT_EQ(ReadExcelFile::SplitStr("a/ b /c", "/"), (std::vector<std::string>{"a", "b", "c"}));
    // Twenty known headers fit exactly into the twenty header columns that are read.
    EXPECT_EQ(ReadExcelFile::ExcelHeaders.size(), 20u);
    EXPECT_EQ(ReadExcelFile::ExcelHeaders[19], "通讯效果");
}

}  // namespace
