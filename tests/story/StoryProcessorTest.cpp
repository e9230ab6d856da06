// The workbook tag processor: tags collected and refused, parents linked by row order, tagged
// blocks' ends and gotos, the goto lookups, the flat tree, cycles, execution sequences, the
// writers' checks and printouts line by line, the ticket story's four paths, and its switchable
// log. Workbooks are written with libxlsxwriter.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/support/TempDir.h"
#include "story/support/StoryWorkbook.h"
#include "story/workbook/StoryBlockRecords.h"
#include "story/workbook/StoryDebugger.h"
#include "story/workbook/StoryProcessor.h"

namespace {

using EStory::StoryDebugger;
using EStory::StoryProcessor;
using engine::LogType;
using qotest::SheetRows;
using Strings = std::vector<std::string>;
using Type = EStory::EStoryDialogModel::ParagraghType;

// Turns short rows into a real workbook on disk, which the processor under test then opens by its
// path. googletest builds a new fixture object for each test, so the directory and the counter
// start afresh and no test sees the books of another.
class StoryProcessorTest : public engine::testing::SceneFixture {
protected:
    // A workbook of {tag, type, line} rows below the header row, ids from 1.
    std::string Write(const SheetRows& dataRows, const char* sheetName = "剧情") {
        // The counter goes up before it is used, so the first book is book1.xlsx. A second Write
        // in the same test gives book2.xlsx and leaves the first file as it was.
        const std::string path = dir / std::string("book").append(std::to_string(++books)).append(".xlsx");
        SheetRows rows = {{"唯一ID", "标签", "类型", "说话人", "台本"}};
        for (std::size_t i = 0; i < dataRows.size(); ++i) {
            const auto& r = dataRows[i];
            // Test rows come as tag, type, line, speaker, but the sheet wants id, tag, type,
            // speaker, line, so r[3] goes before r[2]. The first two cells are required; a missing
            // line or speaker becomes an empty cell. Entry i lands on worksheet row i + 2, below
            // the header and counted from 1: the third entry is row 4 with id 3. The row numbers
            // expected in the tests below follow from this.
            rows.push_back({std::to_string(i + 1), r[0], r[1], r.size() > 3 ? r[3] : "", r.size() > 2 ? r[2] : ""});
        }
        qotest::WriteStoryWorkbook(path, rows, sheetName);
        return path;
    }

    engine::testing::TempDir dir;
    int books = 0;
};

// Rows 2 to 14 of the ticket story: choose a ticket, bargain or not, buy or leave.
const SheetRows kTicketStory = {
    {"#买票开始", "对话", "欢迎光临，买什么票？", "售票员"},
    {"#选票/普通票", "对话", "普通票", "玩家"},
    {"#选票/贵宾票", "对话", "贵宾票", "玩家"},
    {"#选票/双人票", "goto:#讲价/否", "双人票", "玩家"},
    {"#选票/至尊票", "对话", "至尊票", "玩家"},
    {"#讲价/是", "对话", "便宜点吧", "玩家"},
    {"#讲价/否", "对话", "就这个价", "玩家"},
    {"#讲价/是/成功", "对话", "好吧", "售票员"},
    {"#讲价/是/失败", "对话", "不行", "售票员"},
    {"#讲价失败/接受", "goto:#购买成功", "那就原价", "玩家"},
    {"#讲价失败/放弃", "goto:#结束", "不买了", "玩家"},
    {"#购买成功", "对话", "谢谢惠顾", "售票员"},
    {"#结束", "对话", "完", ""},
};

TEST_F(StoryProcessorTest, TagsAreCollectedWhenWellFormedAndRefusedWithTheirRowOtherwise) {
    const engine::testing::LogRecorder log;
    StoryProcessor processor;
    // The six tags stand on rows 2 to 7. An empty or blank part between or after slashes makes a
    // tag invalid, while a lone "#" and a space after the "#" are accepted.
    ASSERT_TRUE(processor.ProcessExcelFile(Write({{"#a//b", ""}, {"#", ""}, {"#a/", ""}, {"# a/ /b", ""}, {"# a", ""}, {"a", ""}})));
    Strings collected;
    for (const auto& node : processor.TagNodes()) collected.push_back(node->TagName);
    EXPECT_EQ(collected, (Strings{"#", "# a"}));
    // Three errors for four tags that were not collected: the plain "a" on row 7 does not count as
    // a tag at all, so it is passed over without a message.
    EXPECT_EQ(log.Texts(LogType::Error), (Strings{"标签格式无效: #a//b, 行号: 2", "标签格式无效: #a/, 行号: 4",
                                                  "标签格式无效: # a/ /b, 行号: 5"}));
    EXPECT_EQ(processor.TagNodes()[1]->TagHierarchy, (Strings{"# a"}));
    // The text after "Row:" is the start row, a dash and the end row. "3--1" therefore reads as
    // start 3 and end -1, the value for a block without an end.
    EXPECT_EQ(processor.TagNodes()[0]->ToString(), "Tag: #, Row: 3--1, Children: 0");
}

TEST_F(StoryProcessorTest, AChildLinksToItsParentTagOnlyWhenTheParentStandsOnAnEarlierRow) {
    StoryProcessor earlier;
    earlier.ProcessExcelFile(Write({{"#讲价/是", ""}, {"#讲价/是/成功", ""}}));
    const auto parent = earlier.GetTagNode("#讲价/是");
    const auto child = earlier.GetTagNode("#讲价/是/成功");
    ASSERT_TRUE(parent && child);
    ASSERT_EQ(parent->ChildNodes.size(), 1u);
    EXPECT_EQ(parent->ChildNodes[0], child);
    EXPECT_EQ(child->ParentNode.lock(), parent);
    EXPECT_EQ(parent->ToString(), "Tag: #讲价/是, Row: 2--1, Children: 1");

    // The same kind of pair in reverse order: the longer tag is on row 2 and its would-be parent
    // on row 3. A parent is not linked to a child that came before it, so moving rows in a
    // workbook can change the tree.
    StoryProcessor later;
    later.ProcessExcelFile(Write({{"#选票/普通票", ""}, {"#选票", ""}}));
    ASSERT_TRUE(later.GetTagNode("#选票"));
    EXPECT_TRUE(later.GetTagNode("#选票")->ChildNodes.empty());
    EXPECT_NE(later.GetTagNode("#选票/普通票")->ParentNode.lock(), later.GetTagNode("#选票"));
}

TEST_F(StoryProcessorTest, TaggedBlocksEndAtTheirGotoOrOptionEndAndGotoTagsGiveTheirRows) {
    const engine::testing::LogRecorder log;
    StoryProcessor processor;
    // Worksheet rows: 甲 on 2, its goto on 4, 乙 on 5, the option end on 6, 丙 on 7. The search for
    // an end runs down from the tag and stops at the first goto or option end, so 甲 ends on 4 and
    // does not reach 6.
    processor.ProcessExcelFile(Write({{"#甲", "选项开始"},
                                      {"", "对话"},
                                      {"", "@goto:#乙"},
                                      {"#乙", "旁白"},
                                      {"", "选项结束"},
                                      {"#丙", "旁白"}}));
    const auto first = processor.GetTagNode("#甲");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->EndRowIndex, 4);
    EXPECT_EQ(first->GotoTarget, "#乙");
    EXPECT_EQ(processor.GetTagNode("#乙")->EndRowIndex, 6);
    EXPECT_FALSE(processor.GetTagNode("#乙")->GotoTarget);
    EXPECT_EQ(processor.GetTagNode("#丙")->EndRowIndex, -1) << "no end below it";
    // The two lookups count differently. GetRowIndexByGotoTag counts from 0, so worksheet row 7
    // gives 6, while GetTargetNodeFirstRow gives the worksheet row itself, 5 for 乙. Mixing them up
    // is off by one.
    EXPECT_EQ(processor.GetRowIndexByGotoTag("#丙"), 6) << "#丙 stands on worksheet row 7";
    EXPECT_EQ(processor.GetRowIndexByGotoTag("#无"), -1);
    EXPECT_EQ(processor.GetTargetNodeFirstRow("#乙"), 5);
    // Checked between the two failing lookups on purpose: GetRowIndexByGotoTag has just missed 无
    // without a message, and the next call gives the same -1 but logs an error.
    EXPECT_TRUE(log.Texts(LogType::Error).empty());
    EXPECT_EQ(processor.GetTargetNodeFirstRow("#无"), -1);
    EXPECT_EQ(log.Texts(LogType::Error), Strings{"错误：找不到跳转目标 #无"});
}

TEST_F(StoryProcessorTest, TheFlatTreeHasARowPerNodeWithItsParagraph) {
    StoryProcessor processor;
    const auto root = processor.ProcessExcelFile(Write(kTicketStory));
    ASSERT_TRUE(root);
    // Every collected tag, then a node for each dialogue row; the tagged goto rows only replace
    // their tags' entries.
    ASSERT_EQ(root->subBranchDatas.size(), 23u);
    // RealRowIndex is the place in the flat tree counted from 1, and RowIndexInTheTable is the
    // worksheet row. They are 1 and 2 for the first entry, and 23 and 14 for the last. The total
    // of 23 is 13 tags plus the 10 rows that are not gotos.
    const auto& first = *root->subBranchDatas[0];
    EXPECT_EQ(first.RealRowIndex, 1);
    EXPECT_EQ(first.RowIndexInTheTable, 2);
    EXPECT_EQ(first.Model->RowIndexInTheTable, 2);
    // The id cell of this row holds 1, so the unique id here is not taken from that cell; it
    // equals the worksheet row.
    EXPECT_EQ(first.Model->UniqueID, 2);
    EXPECT_EQ(first.Model->DialogString, "欢迎光临，买什么票？");
    EXPECT_EQ(first.Model->SpeakerID, "售票员");
    EXPECT_EQ(root->subBranchDatas[22]->RowIndexInTheTable, 14);
    EXPECT_EQ(root->subBranchDatas[22]->RealRowIndex, 23);

    const struct {
        const char* type;
        Type expected;
    } types[] = {{"选项开始", Type::branchStart}, {"选项结束", Type::branchEnd}, {"选项开始x", Type::normal},
                 {"对话", Type::normal}, {"连续分支", Type::normal}, {"", Type::normal}};
    // The type text must match as a whole: one extra character after 选项开始 already gives normal.
    // 连续分支 is normal here too, yet the same text gives continuousBranch once a workbook is
    // processed, so that kind is set outside this function.
    for (const auto& t : types) EXPECT_EQ(StoryProcessor::DetermineParagraphType(t.type), t.expected) << t.type;
    StoryProcessor typed;
    const auto tree = typed.ProcessExcelFile(Write({{"", "连续分支"}, {"", "旁白"}}));
    ASSERT_EQ(tree->subBranchDatas.size(), 2u);
    EXPECT_EQ(tree->subBranchDatas[0]->Model->pType, Type::continuousBranch);
}

TEST_F(StoryProcessorTest, AHeaderOnlySheetIsReportedAndGivesAnEmptyTree) {
    const engine::testing::LogRecorder log;
    StoryProcessor processor;
    const auto root = processor.ProcessExcelFile(Write({}, "空表"));
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->subBranchDatas.empty());
    EXPECT_EQ(log.Texts(LogType::Error), Strings{"工作表 空表 为空或无数据"});
    // With no rows there are no gotos to fail, so the check still ends with its passed line. Its
    // own message leaves out the sheet name, unlike the one from processing, which is the first
    // text in the list because the recorder has been running since before the read.
    processor.ValidateAllGotoTargets();
    EXPECT_EQ(log.AllTexts(), (Strings{"工作表 空表 为空或无数据", "\n========= 验证跳转目标 =========", "工作表为空或无数据",
                                       "跳转验证: 全部通过"}));
}

TEST_F(StoryProcessorTest, AWorkbookThatDoesNotReadIsReportedAndGivesNoTree) {
    const engine::testing::LogRecorder log;
    const std::string damaged = dir / "damaged.xlsx";
    // The text begins with the signature of a zip archive, which is what an xlsx file is, so
    // looking at the first bytes alone would not reject it. The space after \x04 also ends the hex
    // escape.
    engine::testing::TempDir::Write(damaged, "PK\x03\x04 not a workbook");
    for (const std::string& path : {damaged, dir / "missing.xlsx"}) {
        StoryProcessor processor;
        EXPECT_EQ(processor.ProcessExcelFile(path), nullptr) << path;
    }
    const Strings errors = log.Texts(LogType::Error);
    ASSERT_EQ(errors.size(), 2u);
    for (const std::string& error : errors) {
        // The reason after the prefix is left open; the test asks only that there is one.
        EXPECT_TRUE(error.starts_with("处理Excel文件失败: ") && error.size() > std::string("处理Excel文件失败: ").size()) << error;
    }
    StoryProcessor reused;
    reused.ProcessExcelFile(Write(kTicketStory));
    ASSERT_TRUE(reused.GetTagNode("#结束"));
    ASSERT_TRUE(reused.ProcessExcelFile(Write({{"#只有", "对话"}})));
    EXPECT_FALSE(reused.GetTagNode("#结束")) << "a run starts over";
    // A single tagged dialogue row leaves two nodes, one for the collected tag and one for the
    // row, the same count as in the flat tree.
    EXPECT_EQ(reused.TagNodes().size(), 2u);
}

TEST_F(StoryProcessorTest, GotoChainsThatComeBackAreReportedOncePerStart) {
    const engine::testing::LogRecorder log;
    StoryProcessor processor;
    // A leads to B and B back to A, so a walk from either one returns to its start and both are
    // reported. The target of D has no tag, so that chain simply stops and is not a cycle.
    processor.ProcessExcelFile(Write({{"#A", "选项开始"}, {"", "@goto:B"}, {"#B", "选项开始"}, {"", "@goto:A"},
                                      {"#D", "选项开始"}, {"", "@goto:无"}}));
    // The target is kept as written after "@goto:", here without a "#". The cycle is still found,
    // so following a goto must match B to the tag #B.
    EXPECT_EQ(processor.GetTagNode("#A")->GotoTarget, "B");
    EXPECT_EQ(processor.GetTagNode("#D")->GotoTarget, "无");
    processor.DetectCircularReferences();
    EXPECT_EQ(log.Texts(LogType::Error), (Strings{"[Story] 检测到循环引用，起始标签: #A", "[Story] 检测到循环引用，起始标签: #B"}));
}

TEST_F(StoryProcessorTest, ExecutionSequencesFollowGotosBranchChildrenAndFirstChildren) {
    StoryProcessor processor;
    // Tags that begin with 选项开始 are collected without a "#", unlike the plain "a" in the first
    // test. The goto on row 7 lies below both 甲 and 乙.
    const auto root = processor.ProcessExcelFile(Write({
        {"选项开始", "对话"},
        {"", "选项开始"},
        {"选项开始/甲", ""},
        {"选项开始/乙", ""},
        {"选项开始/乙/丙", ""},
        {"", "@goto:终"},
        {"#终", "对话"},
        {"#根", "旁白"},
        {"", "选项结束"},
        {"#根/一", "旁白"},
        {"#根/二", "旁白"},
    }));
    ASSERT_TRUE(processor.GetTagNode("选项开始")->IsBranchNode);
    const struct {
        const char* start;
        Strings sequence;
    } cases[] = {
        {"选项开始", {"选项开始", "选项开始/甲", "#终", "选项开始/乙"}},
        {"#根", {"#根", "#根/一"}},
        {"#根/二", {"#根/二"}},
        {"#无", {}},
    };
    // A branch node is followed into its children in row order: 甲 first, on through its goto to 终,
    // then 乙. 终 is listed once and 丙 is not reached. 根 is no branch node, so only its first child
    // follows. An unknown start gives an empty list.
    for (const auto& c : cases) EXPECT_EQ(processor.GenerateExecutionSequence(c.start), c.sequence) << c.start;

    // The branch node's row is switched on without options, which the structure check reports.
    const auto branchRow = std::find_if(root->subBranchDatas.begin(), root->subBranchDatas.end(),
                                        [](const auto& row) { return row->BranchSwitch; });
    // Stops the test before the iterator is dereferenced if no row is switched on.
    ASSERT_NE(branchRow, root->subBranchDatas.end());
    EXPECT_EQ((*branchRow)->Model->pType, Type::haveBranches);
    // Started after processing, so the list below holds only what the structure check itself
    // writes.
    const engine::testing::LogRecorder log;
    StoryProcessor::ValidateBranchStructure(*root);
    EXPECT_EQ(log.Texts(LogType::Error), Strings{"[Story] 分支节点没有任何选项"});
}

TEST_F(StoryProcessorTest, TheStructureCheckReportsOptionsWithoutRows) {
    EStory::BranchData root;
    auto& row = root.AddRow(std::make_shared<EStory::EStoryDialogModel>(), 0);
    // This row gets three options, of which the first and third stay empty, giving two messages.
    // The last row of the root is switched on but has no option at all, which is the separate
    // third message.
    row.MakeNewBranch();
    row.MakeNewBranch()->AddRow(std::make_shared<EStory::EStoryDialogModel>(), 1);
    row.MakeNewBranch();
    root.AddRow(std::make_shared<EStory::EStoryDialogModel>(), 2).BranchSwitch = true;
    const engine::testing::LogRecorder log;
    StoryProcessor::ValidateBranchStructure(root);
    EXPECT_EQ(log.Texts(LogType::Error), (Strings{"[Story] 分支没有任何内容", "[Story] 分支没有任何内容", "[Story] 分支节点没有任何选项"}));
}

TEST_F(StoryProcessorTest, TheGotoCheckAndTheTreePrintoutWriteTheirLines) {
    StoryProcessor processor;
    processor.ProcessExcelFile(Write({{"#甲", "goto:#乙", "去乙"}, {"#甲/子", "旁白", "子句"}, {"#乙", "对话", "到了"},
                                      {"", "goto:#丙"}, {"", "goto:"}}));
    const engine::testing::LogRecorder log;
    // Targets are printed without their "#". The bare "goto:" on row 6 has an empty target, which
    // counts as not found and leaves two spaces in its message.
    processor.ValidateAllGotoTargets();
    EXPECT_EQ(log.AllTexts(), (Strings{"\n========= 验证跳转目标 =========", "有效跳转：行 2 -> 乙", "错误：行 5 的跳转目标 丙 不存在",
                                       "错误：行 6 的跳转目标  不存在", "跳转验证: 存在错误"}));
    // Only the two lines about missing targets have the error level; the closing summary does not,
    // even when it reports errors.
    EXPECT_EQ(log.Texts(LogType::Error).size(), 2u);

    const engine::testing::LogRecorder tree;
    processor.DebugPrintDetailedTree();
    // A child is indented by two more spaces. Every tag's block closes with an empty line, so the
    // end of 子 and the end of 甲 give two in a row. The jump and child headings appear only for
    // tags that have them, and the untagged goto rows are not printed.
    EXPECT_EQ(tree.Texts(LogType::Warning),
              (Strings{"\n========= 标签树结构 =========", "标签: #甲", "行号: 2", "类型: goto:#乙", "内容: 去乙", "跳转到: 乙",
                       "子节点:", "  标签: #甲/子", "  行号: 3", "  类型: 旁白", "  内容: 子句", "", "", "标签: #乙", "行号: 4",
                       "类型: 对话", "内容: 到了", ""}));

    const engine::testing::LogRecorder nodes;
    // The second argument is the depth, at two spaces a level: depth 1 gives two spaces for 甲 and
    // four for its child.
    StoryProcessor::PrintNode(*processor.GetTagNode("#甲"), 1);
    EXPECT_EQ(nodes.Texts(LogType::Warning), (Strings{"  #甲 (行: 2)", "    #甲/子 (行: 3)"}));
}

TEST_F(StoryProcessorTest, TheTicketStoryPassesItsFourPaths) {
    StoryProcessor processor;
    processor.ProcessExcelFile(Write(kTicketStory));
    const engine::testing::LogRecorder log;
    processor.TestAllPaths();
    EXPECT_TRUE(log.Texts(LogType::Error).empty());
    // Ordinary progress lines are written as warnings, so the printout is read from that level and
    // an empty error list means that the paths passed.
    const Strings lines = log.Texts(LogType::Warning);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "路径验证: 通过"), 4);
    EXPECT_EQ(lines.front(), "========= 开始路径测试 =========");
    EXPECT_EQ(lines.back(), "========= 路径测试完成 =========");
    const auto third = std::find(lines.begin(), lines.end(), "\n=== 测试 路径3 (双人票-不讲价) ===");
    ASSERT_NE(third, lines.end());
    const Strings expected = {"\n=== 测试 路径3 (双人票-不讲价) ===",
                              "步骤1: #买票开始", "  行号: 2", "  内容: 欢迎光临，买什么票？",
                              "步骤2: #选票/双人票", "  行号: 5", "  内容: 双人票", "  跳转到: 讲价/否",
                              "步骤3: #讲价/否", "  行号: 8", "  内容: 就这个价",
                              "步骤4: #购买成功", "  行号: 13", "  内容: 谢谢惠顾",
                              "步骤5: #结束", "  行号: 14", "  内容: 完",
                              "路径验证: 通过"};
    // The comparison below copies a fixed number of lines from the found heading on. This
    // assertion keeps that range inside the list when the printout is shorter than expected.
    ASSERT_GE(lines.end() - third, static_cast<long>(expected.size()));
    EXPECT_EQ(Strings(third, third + static_cast<long>(expected.size())), expected);

    const engine::testing::LogRecorder failing;
    // The middle tag does not exist. The path returns false, names the missing tag as an error and
    // still writes its closing line.
    EXPECT_FALSE(processor.TestPath("缺", {"#买票开始", "#不存在", "#结束"}));
    EXPECT_EQ(failing.Texts(LogType::Error), Strings{"错误：找不到标签 #不存在"});
    EXPECT_EQ(failing.Texts(LogType::Warning).back(), "路径验证: 失败");
}

TEST_F(StoryProcessorTest, AParagraphRunHasAGotoEndOnlyWithAnEndTag) {
    EStory::StoryParagraphNode run;
    EXPECT_FALSE(run.HasGotoEnd());
    run.EndTagName = "#结束";
    EXPECT_TRUE(run.HasGotoEnd());
    EXPECT_TRUE(EStory::BranchNode().Options.empty());
}

TEST_F(StoryProcessorTest, TheStoryLogIsSwitchableExceptForErrors) {
    const struct {
        bool enabled;
        Strings lines;
    } cases[] = {
        {true,
         {"[Story] 说明", "[Story] 提醒", "[Story] 出错", "[Story] 处理标签: #甲, 行号: 3", "[Story] 建立层级关系: #甲/子 -> #甲",
          "[Story] 找到列: 台本 -> 5"}},
        {false, {"[Story] 出错"}},
    };
    for (const auto& c : cases) {
        const engine::testing::LogRecorder log;
        StoryDebugger::EnableDebugLog(c.enabled);
        StoryDebugger::LogInfo("说明");
        StoryDebugger::LogWarning("提醒");
        StoryDebugger::LogError("出错");
        StoryDebugger::LogTagProcess("#甲", 3);
        StoryDebugger::LogHierarchyBuild("#甲/子", "#甲");
        StoryDebugger::LogColumnFound("台本", 5);
        // The switch is static and outlives the loop, so it is turned on again before the next
        // case and for the tests that run later in this process.
        StoryDebugger::EnableDebugLog(true);
        EXPECT_EQ(log.AllTexts(), c.lines) << c.enabled;
    }
}

}  // namespace
