// The checks of a finished section: paragraph ids (negative, repeated, the last and a lone
// paragraph included), stage positions, animation targets and clip names by presentation kind,
// and sensitive words in text and speaker from a word-list fixture through the real filter.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/anim/AnimatorController.h"
#include "engine/support/SceneFixture.h"
#include "story/check/PlotContentExamine.h"
#include "story/support/StorySections.h"
#include "story/support/StorySettings.h"
#include "ui/FilterWordMgr.h"

namespace {
using EStory::BGInfo;
using EStory::EStoryDialogModel;
using EStory::PlotContentExamine;
using Location = EStory::EStoryDialogCharactorInfo::CharactorLocation;

// Details compares the caption of the findings it is given with this one text, so the animation
// tests below only have to spell out the DebugStr values.
constexpr const char* kAnimationCaption = "有不合规的动画数据，详见打印信息。";

// The fixture is found relative to the sections folder set at build time. A file that cannot be
// opened gives an empty string here and raises no error of its own.
std::string WordList() {
    std::ifstream file(std::string(QO_STORY_SECTIONS) + "/../story_words/filterWord.txt");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Paragraphs are built in memory, and the checks are called directly on them; the fixture supplies
// only the scene and the settings the clip check reads.
class ContentChecksTest : public engine::testing::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Constructed here and not together with the fixture object, so that SceneFixture::SetUp
        // has already run. The controller below can only be assigned once the settings exist.
        settings.emplace();
        // These two clips are the known names for Model3D paragraphs: a test that wants an unknown
        // clip must use another name, as "run" and "dance" do.
        settings->asset->Animator = engine::AnimatorController::FromJson("story.controller", R"({"name": "Story",
            "clips": [{"name": "idle"}, {"name": "wave"}], "layers": []})");
    }

    // A paragraph at workbook row `row` with the given characters in the middle.
    static EStory::DialogModelPtr Paragraph(int uniqueID, int row, std::vector<std::string> characters = {}) {
        // All characters go to the same place, so a paragraph with two or more is already crowded.
        // Tests that are not about positions therefore use one character at most.
        auto model = std::make_shared<EStoryDialogModel>();
        model->UniqueID = uniqueID;
        model->RowIndexInTheTable = row;
        for (const std::string& id : characters) model->CheckAddCharactorID(id, Location::middle);
        return model;
    }
    // The kind passed here stays Model3D even when a test gives the paragraph another one; the
    // clip check goes by the BGInfos of the paragraph.
    static void Animate(EStoryDialogModel& model, const std::string& target, const std::string& clip) {
        model.AddAnimationClip(target, clip, 0, 10, 0, BGInfo::Model3D);
    }
    // The order of the findings is kept, so callers compare order as well as content. A wrong
    // caption is a non-fatal failure, and the remaining findings are still gathered.
    static std::vector<std::string> Details(const std::vector<PlotContentExamine::PlotIllegal>& findings) {
        std::vector<std::string> details;
        for (const auto& finding : findings) {
            EXPECT_EQ(finding.Caption, kAnimationCaption);
            details.push_back(finding.DebugStr);
        }
        return details;
    }

    std::optional<qotest::StorySettings> settings;
};

// Rows in the expected texts come from two sources: the editor row is the position in the list
// plus one, the table row is RowIndexInTheTable unchanged. Paragraphs 0 and 1 at table rows 7 and
// 9 thus read as editor rows 1 and 2.
TEST_F(ContentChecksTest, IdsMustBeNonNegativeAndUniqueAndTheFirstFaultEndsTheCheck) {
    const auto dup = "uniqueID 不能重复。(在编辑器的1行和2行)，(在表格的7行和9行)。";
    const struct {
        const char* name;
        std::vector<EStory::DialogModelPtr> models;
        // Without a value, the section must pass the check with no finding.
        std::optional<std::string> caption;
    } sections[] = {
        {"no paragraph", {}, std::nullopt},
        {"a lone good one", {Paragraph(1, 3)}, std::nullopt},
        {"a lone negative one", {Paragraph(-1, 3)}, "uniqueID 不能是负数。(在编辑器的1行)，(在表格的3行)。"},
        {"a repeat before a third", {Paragraph(5, 7), Paragraph(5, 9), Paragraph(6, 11)}, dup},
        {"a repeat further on", {Paragraph(5, 7), Paragraph(4, 8), Paragraph(5, 9)},
         "uniqueID 不能重复。(在编辑器的1行和3行)，(在表格的7行和9行)。"},
        {"a negative last one", {Paragraph(1, 3), Paragraph(2, 4), Paragraph(-2, 5)}, "uniqueID 不能是负数。(在编辑器的3行)，(在表格的5行)。"},
        {"the first fault only", {Paragraph(5, 7), Paragraph(5, 9), Paragraph(-1, 10)}, dup},
        {"all different", {Paragraph(1, 3), Paragraph(2, 4), Paragraph(3, 5)}, std::nullopt},
    };
    for (const auto& s : sections) {
        const auto finding = PlotContentExamine::CheckUniqueID(s.models);
        // Must be fatal: past this point both optionals are known to agree, so the two
        // dereferences below are valid once the finding is present.
        ASSERT_EQ(finding.has_value(), s.caption.has_value()) << s.name;
        if (!finding) continue;
        EXPECT_EQ(finding->Caption, *s.caption) << s.name;
        EXPECT_EQ(finding->DebugStr, "") << s.name;
    }
    // The overload taking a page must report the same repeat as the one taking the list.
    EStory::DialogPage page;
    page.AllDialogModels = std::vector<EStory::DialogModelPtr>{Paragraph(5, 7), Paragraph(5, 9), Paragraph(6, 11)};
    EXPECT_EQ(PlotContentExamine::CheckUniqueID(page)->Caption, dup);
}

TEST_F(ContentChecksTest, IllegalPositionsGiveOneFindingPerCharacter) {
    // Three characters share the middle, and each of them is reported, which gives three equal
    // texts. Index 1 becomes editor row 2.
    const auto crowded = Paragraph(1, 12, {"1101", "1102", "1103"});
    EXPECT_EQ(Details(PlotContentExamine::CheckDialogAnimation(*crowded, 1)),
              std::vector<std::string>(3, "错误的角色位置信息,(在编辑器的2行)，(在表格的12行)。"));
    // The same paragraph is examined again after its characters were moved, so the places alone
    // account for the findings above.
    crowded->MakeCharacterDefaultPos();
    EXPECT_TRUE(PlotContentExamine::CheckDialogAnimation(*crowded, 1).empty());
    EXPECT_EQ(Details(PlotContentExamine::CheckDialogAnimation(*Paragraph(1, 4, {"1101", "1102"}), -1)),
              std::vector<std::string>(2, "错误的角色位置信息,(在表格的4行)。")) << "no editor row for a negative index";
}

TEST_F(ContentChecksTest, AnimationEventsNeedATargetOnStageAndAKnownClip) {
    // A single character in the middle is a legal position, so no position finding mixes with
    // those of the events.
    const auto model = Paragraph(1, 5, {"1101"});
    Animate(*model, "1101", "wave");
    Animate(*model, "", "idle");
    Animate(*model, "1101", " ");
    // This event has two faults, a target that is not on stage and an unknown clip, and both are
    // reported. The blank clip above also counts twice, as empty and as unknown.
    Animate(*model, "1102", "dance");
    model->AllTracks->front()->AllEvents->push_back(std::make_shared<EStory::PlotEventBase>());  // no animation: not examined
    const std::string at = "(在编辑器的1行)，(在表格的5行)。";
    // Findings are grouped by track, not by the order of the Animate calls: the blank clip was
    // added after the event without a target, but it lies on the track of 1101 and is reported
    // first.
    EXPECT_EQ(Details(PlotContentExamine::CheckDialogAnimation(*model, 0)),
              (std::vector<std::string>{"空的动画," + at, "不存在的动画名称：  " + at,  // the body track of 1101
                                        "空的动画目标," + at, "动画角色和上场角色不对应," + at,   // the track without a target
                                        "动画角色和上场角色不对应," + at, "不存在的动画名称： dance" + at}));
}

TEST_F(ContentChecksTest, ClipNamesAreCheckedByPresentationKind) {
    // Model3D looks the name up in the controller, while "run" passes for Model2D and Video though
    // no such clip is defined. Texture2D wants a whole number within signed 16 bits: -32768
    // passes, 32768 does not, and neither does 1.5.
    const struct {
        BGInfo kind;
        const char* clip;
        bool known;
    } cases[] = {
        {BGInfo::Model3D, "wave", true}, {BGInfo::Model3D, "run", false}, {BGInfo::Model2D, "run", true},
        {BGInfo::Video, "run", true},    {BGInfo::Texture2D, "12", true}, {BGInfo::Texture2D, "-32768", true},
        {BGInfo::Texture2D, "32768", false}, {BGInfo::Texture2D, "run", false}, {BGInfo::Texture2D, "1.5", false},
    };
    for (const auto& c : cases) {
        // A new paragraph for each case, so that clips of earlier cases cannot add findings.
        const auto model = Paragraph(1, 2, {"1101"});
        model->BGInfos = c.kind;
        Animate(*model, "1101", c.clip);
        const auto details = Details(PlotContentExamine::CheckDialogAnimation(*model, 0));
        const auto expected = c.known ? std::vector<std::string>{}
                                      : std::vector<std::string>{std::string("不存在的动画名称： ") + c.clip + "(在编辑器的1行)，(在表格的2行)。"};
        EXPECT_EQ(details, expected) << static_cast<int>(c.kind) << " " << c.clip;
    }
}

TEST_F(ContentChecksTest, EveryParagraphIsExaminedTheLastIncluded) {
    const auto good = Paragraph(1, 2, {"1101"});
    const auto bad = Paragraph(2, 3, {"1101"});
    Animate(*bad, "1102", "wave");
    // The list overload derives the editor row from the position: the bad paragraph is at index 1,
    // hence row 2.
    EXPECT_EQ(Details(PlotContentExamine::CheckDialogAnimation({good, bad})),
              std::vector<std::string>{"动画角色和上场角色不对应,(在编辑器的2行)，(在表格的3行)。"});
    EXPECT_EQ(PlotContentExamine::CheckDialogAnimation({bad}).size(), 1u) << "a lone paragraph";
    // The same paragraph stands first and last and is reported at both places.
    EXPECT_EQ(PlotContentExamine::CheckDialogAnimation({bad, good, bad}).size(), 2u);
}

TEST_F(ContentChecksTest, SensitiveWordsInTextAndSpeakerAreListedInGroups) {
    qotest::StorySections sections;
    // The word list has to be in the loader before Init, which asks for it by this path.
    sections.loader->assets[Qolibs::FilterWordMgr::FilterWordPath] = std::make_shared<engine::TextAsset>("filterWord.txt", WordList());
    bool loaded = false;
    Qolibs::FilterWordMgr::Instance()->Init([&](bool ok) { loaded = ok; });
    // Nothing runs between Init and this line, so the callback must have been called before Init
    // returned.
    ASSERT_TRUE(loaded);

    const auto Said = [](const char* text, const char* speaker) {
        auto model = Paragraph(1, 8);
        model->DialogString = std::string(text);
        model->SpeakerID = std::string(speaker);
        return model;
    };
    const std::string at = "(在编辑器的1行)，(在表格的8行)。";
    // The text and the speaker each give their own group, and one without a hit gives none. A word
    // found in both appears in both groups. Order inside a group is not order of appearance: 傻瓜
    // comes first in the sentence but is listed second.
    const struct {
        const char* text;
        const char* speaker;
        std::optional<std::string> detail;
    } cases[] = {
        {"你好", "1101", std::nullopt},
        {"你这个傻瓜和坏蛋", "1101", "敏感字," + at + "(坏蛋, 傻瓜)"},
        {"hello", "badword", "敏感字," + at + "(badword)"},
        {"坏蛋!", "坏蛋badword", "敏感字," + at + "(坏蛋)(坏蛋, badword)"},
        {"", "", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto finding = PlotContentExamine::CheckDialogStr(*Said(c.text, c.speaker), 0);
        ASSERT_EQ(finding.has_value(), c.detail.has_value()) << c.text;
        if (!finding) continue;
        EXPECT_EQ(finding->Caption, "有敏感字，详见打印信息。");
        EXPECT_EQ(finding->DebugStr, *c.detail);
    }
    // The clean first paragraph gives no entry but still counts for the row, so the second is
    // reported as editor row 2.
    const auto findings = PlotContentExamine::CheckDialogStrs({Said("你好", "1101"), Said("坏蛋", "1101")});
    ASSERT_EQ(findings.size(), 1u) << "the last paragraph is examined";
    EXPECT_EQ(findings[0].DebugStr, "敏感字,(在编辑器的2行)，(在表格的8行)。(坏蛋)");
}

}  // namespace
