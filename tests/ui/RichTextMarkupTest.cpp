// The rich-text markup: output texts with their placeholders, the element, link and underline
// model in UTF-16 indices, the sizes of the output text and the emoji table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/Utf8.h"
#include "engine/scene/GameObject.h"
#include "engine/support/LogRecorder.h"
#include "engine/support/SceneFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "ui/richtext/RichText.h"
#include "ui/support/UiAssets.h"

namespace Qolibs {
namespace {

using Type = RichText::MatchType;

// Sets markup on one label with a known size, font size and colour, then reads back what the label
// made of it: output text, elements, links, underlines and measured sizes. No test here runs a
// frame; storing the text is enough to get the results. The label looks up patterns and emoji rows
// in the RichTextManager singleton, so the fixture resets that singleton before and after each
// test, and a replaced table or pattern cannot leak into the next one. Tests that need another
// table call NewRun before they set the text that reads it.
class RichTextMarkupTest : public engine::testing::SceneFixture {
protected:
    // The manager is reset before its table asset is put in place, because it reads the table once
    // and then keeps it. The label comes last, when both are ready.
    void SetUp() override {
        SceneFixture::SetUp();
        RichTextManager::ResetInstance();
        // The first line is a header, not a row. The blank line is skipped and does not end the
        // table: wink, which follows it, is still found by the tests.
        assets.Text(RichTextManager::Instance()->ConfigName, "name\tframe\tindex\nsmile\t2\t3\n\nwink\t0\t7\n");
        label = Label();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        RichTextManager::ResetInstance();
    }
    // The 300 by 100 rectangle is far from any measured text size, so a size test can tell which
    // of the two it got. The font size of 30 is what an element without sizes of its own takes.
    static RichText* Label() {
        engine::GameObject* object = engine::GameObject::Create("label");
        object->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 100});
        auto* made = object->AddComponent<RichText>();
        made->SetFontSize(30);
        // As bytes this is FF 80 40 FF: 0.5 * 255 = 127.5 goes to the even 128, and 0.25 * 255 =
        // 63.75 goes to 64.
        made->SetColor({1, 0.5f, 0.25f, 1});
        return made;
    }
    // A new run's manager over this emoji table (none: the table is missing).
    void NewRun(const char* table) {
        // A manager that has read its table does not read it again, so a new instance is needed.
        // The Instance() calls below already create it, but the table is read when it is first
        // asked for, after the asset has been replaced.
        RichTextManager::ResetInstance();
        ResMgr::Ins()->Clear(false, false);
        assets.loader->assets.erase(RichTextManager::Instance()->ConfigName);
        if (table != nullptr) assets.Text(RichTextManager::Instance()->ConfigName, table);
    }
    // For comparing with plain literals. Indices cannot be checked on this string: 中 is three
    // bytes here but one unit in the label.
    std::string Output() const { return FromUtf16(label->outputText()); }

    qotest::UiAssets assets;
    RichText* label = nullptr;
};

TEST_F(RichTextMarkupTest, TagsBecomeTheirOutputTexts) {
    // A force of -1 leaves the sizes to the tag. In a tag the first number is the height and the
    // second the width, and the output holds the height and the ratio: |40|20 gives 20 / 40 =
    // 0.50. A forced 24 replaces both, so the ratio becomes 1.00.
    struct Case {
        const char* markup;
        int force;
        const char* output;
    };
    for (const Case& c : {
             Case{"a<smile>b", -1, "a<quad size=30 width=1.00 />b"},
             Case{"<smile|40|20>", -1, "<quad size=40 width=0.50 />"},
             Case{"<smile|40|20>", 24, "<quad size=24 width=1.00 />"},
             Case{"<smile|40>", -1, "<quad size=40 width=1.00 />"},
             Case{"<0x01|#ff0000|shop=Go>", -1, "<color=#ff0000>Go</color>"},
             // Without a colour of its own a link takes the label's, as RRGGBBAA, ties to even.
             Case{"<0x01|shop=Go>", -1, "<color=#FF8040FF>Go</color>"},
             Case{"<0x02|64|32=ui/icon/a.png>", -1, "<quad size=64 width=0.50 />"},
             Case{"<0x03|10|20=ui/a.prefab>", -1, "<quad size=10 width=2.00 />"},
             Case{"<0x04=wink>", -1, "<quad size=30 width=1.00 />"},
             // Two decimals rounded half away from zero, from the single's seven digits.
             Case{"<smile|8|1>", -1, "<quad size=8 width=0.13 />"},
             Case{"<smile|200|1>", -1, "<quad size=200 width=0.01 />"},
             Case{"<smile|3|1>", -1, "<quad size=3 width=0.33 />"},
             Case{"<smile|3|2>", -1, "<quad size=3 width=0.67 />"},
             // Left as typed: no url for a link, a name missing from the table, a sign without
             // its link, a zero size, a number beyond 32 bits, a forced size of zero.
             Case{"<0x01=Go>", -1, "<0x01=Go>"},
             Case{"<frown>x", -1, "<frown>x"},
             Case{"<0x02|64>", -1, "<0x02|64>"},
             Case{"<0x02|0|5=a.png>", -1, "<0x02|0|5=a.png>"},
             Case{"<smile|0>", -1, "<smile|0>"},
             Case{"<smile|4294967296>", -1, "<smile|4294967296>"},
             Case{"<smile>", 0, "<smile>"},
             Case{"a<smile>b<frown><wink>", -1, "a<quad size=30 width=1.00 />b<frown><quad size=30 width=1.00 />"},
             Case{"<b>plain</b>", -1, "<b>plain</b>"},
         }) {
        SCOPED_TRACE(c.markup);
        label->SetForceEmojiSize(c.force);
        label->SetText(c.markup);
        // The second and third cases share their markup and differ just in the forced size, so the
        // text alone is no change between them. This asks for new output in any case.
        label->SetVerticesDirty();
        EXPECT_EQ(Output(), c.output);
    }
}

TEST_F(RichTextMarkupTest, ElementsLinksAndUnderlinesCountUtf16Units) {
    // "中" is one unit, the emoji U+1F600 two: the element after them sits at 3.
    label->SetText("中😀<smile|shop>x<0x01|#00ff00|buy=Go>");
    // Keyed by the element's position in the output text and ordered by it, so begin() is the
    // first element in the text.
    const auto& elements = label->elements();
    ASSERT_EQ(elements.size(), 1u);
    const auto& [key, emoji] = *elements.begin();
    EXPECT_EQ(key, 3);
    EXPECT_EQ(emoji.type, Type::Emoji);
    // Frame and index come from the smile row of the table, 2 and 3.
    EXPECT_EQ(emoji.sprite.frame, 2);
    EXPECT_EQ(emoji.sprite.index, 3);
    // Without sizes in the tag both sides fall back to the font size.
    EXPECT_EQ((std::pair{emoji.width, emoji.height}), (std::pair{30, 30}));

    // The emoji counts as a link region too, because its tag carries the url part |shop.
    ASSERT_EQ(label->hrefs().size(), 2u);
    const auto& region = *label->hrefs()[0];
    EXPECT_EQ(region.type, Type::Emoji);
    EXPECT_FALSE(region.show);
    // Regions count vertices, four to a character, with both ends included. The element at 3
    // covers 4 * 3 = 12 to 15: one quad, although its placeholder is 27 characters long.
    EXPECT_EQ((std::pair{region.startIndex, region.endIndex}), (std::pair{12, 15}));
    EXPECT_EQ(region.url, u"shop");
    EXPECT_FALSE(region.link.has_value());  // element regions carry no link

    // "中😀" (3) + the quad text (27) + "x" + "<color=#00ff00>" (15): "Go" starts at 46.
    const auto& link = *label->hrefs()[1];
    EXPECT_EQ(link.type, Type::HyperLink);
    EXPECT_TRUE(link.show);
    // Two characters make eight vertices, 184 to 191.
    EXPECT_EQ((std::pair{link.startIndex, link.endIndex}), (std::pair{4 * 46, 4 * 48 - 1}));
    EXPECT_EQ(link.url, u"buy");
    EXPECT_EQ(link.link, u"Go");
    EXPECT_EQ(link.color, (engine::Color{0, 1, 0, 1}));
    ASSERT_EQ(label->underlines().size(), 2u);
    EXPECT_EQ(label->underlines()[1], label->hrefs()[1]);  // one record in both lists

    // New text replaces the earlier regions, so the link is now at 0. Its colour tag is 15 units
    // long, which puts "Go" at 15 and 16, vertices 60 to 67.
    label->SetText("<0x01|#ff0000|shop=Go>");
    const auto& red = *label->hrefs().at(0);
    EXPECT_EQ((std::pair{red.startIndex, red.endIndex}), (std::pair{4 * 15, 4 * 17 - 1}));
    EXPECT_EQ(red.url, u"shop");
    EXPECT_EQ(red.link, u"Go");

    // Two elements side by side, each with a url before the equals sign and its own content after
    // it.
    label->SetText("<0x02|64|32|ui/shop=ui/icon/a.png><0x04|a=b>");
    ASSERT_EQ(label->elements().size(), 2u);
    const auto& texture = label->elements().at(0);
    EXPECT_EQ(texture.type, Type::Texture);
    EXPECT_EQ(texture.texture.link, u"ui/icon/a.png");
    // The tag gives the height first, so |64|32 is 32 wide and 64 high.
    EXPECT_EQ((std::pair{texture.width, texture.height}), (std::pair{32, 64}));
    EXPECT_EQ(label->elements().begin()->second.type, Type::Texture);
    // The first placeholder, <quad size=64 width=0.50 />, is 27 units long, so the second element
    // starts at 27 and its region at 4 * 27 = 108.
    EXPECT_EQ(std::next(label->elements().begin())->first, 27);
    EXPECT_EQ(std::next(label->elements().begin())->second.type, Type::TextEmoji);
    ASSERT_EQ(label->hrefs().size(), 2u);
    EXPECT_EQ(label->hrefs()[0]->type, Type::Texture);
    EXPECT_EQ(label->hrefs()[1]->url, u"a");
    EXPECT_EQ((std::pair{label->hrefs()[1]->startIndex, label->hrefs()[1]->endIndex}), (std::pair{108, 111}));
}

TEST_F(RichTextMarkupTest, UnderlineRunsFollowTheLinksInTextOrder) {
    label->SetText(
        "x<material=UnderLine|>abc</material><0x01|u=L>"
        "<material=UnderLine|#00ff00>d</material><material=Bold|>e</material>"
        "<material=UnderLine|#zzzzzz>f</material>");
    // Three records from five tags: the link and two underline runs. The Bold run is another
    // effect and is not listed.
    const auto& lines = label->underlines();
    ASSERT_EQ(lines.size(), 3u);
    // The link stands first although the run abc comes before it in the text: links lead the list
    // and the runs follow.
    EXPECT_EQ(lines[0]->type, Type::HyperLink);
    const auto& first = *lines[1];
    EXPECT_EQ(first.type, Type::None);
    EXPECT_TRUE(first.show);
    // "x" is one unit and <material=UnderLine|> is 21, and the tag stays in the output, so abc
    // starts at 22 and covers vertices 88 to 99.
    EXPECT_EQ((std::pair{first.startIndex, first.endIndex}), (std::pair{4 * 22, 4 * 25 - 1}));
    // An empty colour part means the label's own colour.
    EXPECT_EQ(first.color, label->color());
    EXPECT_EQ(lines[2]->color, (engine::Color{0, 1, 0, 1}));
    // "#zzzzzz" is no colour for the pattern: that run is no underline at all.
    EXPECT_NE(Output().find("<material=UnderLine|>abc</material>"), std::string::npos);
}

TEST_F(RichTextMarkupTest, StoringTextComparesFirstAndCanMakeSpacesNoBreak) {
    label->SetText("a b");
    EXPECT_EQ(label->markup(), u"a b");
    // False is the setting that stores spaces as U+00A0. With the default, the text above kept its
    // plain space.
    label->SetNonBreakingSpace(false);
    label->SetText("a  b");
    EXPECT_EQ(label->markup(), u"a\u00A0\u00A0b");
    EXPECT_EQ(label->text(), "a\u00A0\u00A0b");  // the toolkit's field holds the same, as UTF-8
    EXPECT_EQ(label->outputText(), u"a\u00A0\u00A0b");
}

TEST_F(RichTextMarkupTest, RectSizeMeasuresTheOutputTextUnderAFitter) {
    label->SetText("<smile>");
    // No fitter yet, so the size is the rectangle's.
    EXPECT_EQ(label->GetRectSize(), (engine::Vector2{300, 100}));
    auto* fitter = label->gameObject()->AddComponent<engine::ContentSizeFitter>();
    // Each axis is decided by itself: the width is now measured while the height stays the
    // rectangle's 100.
    fitter->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    // The quad is 30 wide; the markup itself would measure as seven characters.
    EXPECT_EQ(label->GetRectSize(), (engine::Vector2{30, 100}));
    EXPECT_EQ(label->GetFontTextureSize(), (engine::Vector2{30, 30}));
    fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    // The line height depends on the font, so the test gives bounds. Staying below 100 shows that
    // the rectangle's height is no longer used.
    EXPECT_GT(label->GetRectSize().y, 29);
    EXPECT_LT(label->GetRectSize().y, 100);
    // A disabled fitter counts as none, but preferredWidth below still measures the text.
    fitter->SetEnabled(false);
    EXPECT_EQ(label->GetRectSize(), (engine::Vector2{300, 100}));
    EXPECT_EQ(label->preferredWidth(), 30);
}

// Adds nothing to the fixture and just gives the table and pattern tests a suite of their own.
class EmojiTableTest : public RichTextMarkupTest {};

TEST_F(EmojiTableTest, CrLineEndsReadAndAMalformedLineKeepsTheRowsBeforeIt) {
    struct Case {
        const char* what;
        const char* table;
        std::vector<std::string> names;
        std::size_t errors;
    };
    for (const Case& c : {
             Case{"CR LF line ends", "h\r\nsmile\t2\t3\r\nwink\t0\t7\r\n", {"smile", "wink"}, 0},
             Case{"too few fields", "h\nsmile\t2\t3\nbad\t1\nwink\t0\t7\n", {"smile"}, 1},
             Case{"no number", "h\nsmile\t2\t3\nbad\tx\t1\n", {"smile"}, 1},
             Case{"a repeated name", "h\nsmile\t2\t3\nsmile\t4\t5\n", {"smile"}, 1},
             Case{"only the header", "name\tframe\tindex", {}, 0},
         }) {
        SCOPED_TRACE(c.what);
        NewRun(c.table);
        // Started after NewRun and still in time, because the table is read at the first
        // GetConfigData below.
        engine::testing::LogRecorder log;
        std::vector<std::string> names;
        for (const auto& [name, row] : RichTextManager::Instance()->GetConfigData()) names.push_back(name);
        // Reading stops at the bad line: in the case with too few fields wink is well formed but
        // comes after it, and is missing.
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(log.Count(engine::LogType::Error), c.errors);
        // The table with just a header has no smile row to look at. In the case of the repeated
        // name this shows that the first row, 2 and 3, is kept over 4 and 5.
        if (const auto row = RichTextManager::Instance()->GetConfigData().find("smile");
            row != RichTextManager::Instance()->GetConfigData().end()) {
            EXPECT_EQ((std::pair{row->second.frame, row->second.index}), (std::pair{2, 3}));
        }
    }
}

TEST_F(EmojiTableTest, LoadsOnceAndAMissingTableLogsAndStaysEmpty) {
    NewRun(nullptr);
    // A baseline, so that the check below counts just the loads made from here on.
    const int loadsBefore = assets.Loads(RichTextManager::Instance()->ConfigName);
    engine::testing::LogRecorder log;
    label->SetText("<smile>");
    EXPECT_EQ(Output(), "<smile>");
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    assets.Text(RichTextManager::Instance()->ConfigName, "h\nsmile\t2\t3\n");
    // The trailing space makes this a different text from the one stored, so the markup is read
    // again and the table is looked up again.
    label->SetText("<smile> ");
    EXPECT_EQ(Output(), "<smile> ");  // once per run
    EXPECT_EQ(assets.Loads(RichTextManager::Instance()->ConfigName), loadsBefore + 1);

    // The same label lives on across the new run and picks up the new manager's table with its
    // next text.
    NewRun("h\nsmile\t2\t3\n");
    label->SetText("<smile>");
    EXPECT_EQ(Output(), "<quad size=30 width=1.00 />");
    EXPECT_TRUE(qotest::UiAssets::Released(RichTextManager::Instance()->ConfigName));  // handed straight back
}

TEST_F(EmojiTableTest, PatternsAreTheManagersAndMayBeReplaced) {
    auto* manager = RichTextManager::Instance();
    // Six groups: the title, the sizes as a whole, the last size, the colour, the url and the
    // link. The colour stands before the url, so |#00ff00 is read as a colour. It takes lower-case
    // digits only.
    EXPECT_EQ(manager->RegexTag(), R"(\<([0-9A-Za-z]+)((\|[0-9]+){0,2})(\|#[0-9a-f]{6})?(\|[^=\>]+)?(=[^\>]+)?\>)");
    // The content is taken one character at a time as long as no closing tag starts there, so a
    // run ends at the first close.
    EXPECT_EQ(manager->RegexEffect(), R"(<material=([0-9A-Za-z]+)\|(#[0-9a-f]{6})?>(((?!</material>).)*)</material>)");
    // The five empty groups keep the count at the default's six, so a replacement can leave out
    // sizes, colour, url and link without moving the group numbers.
    manager->SetRegexTag(R"(\[([a-z]+)()()()()()\])");
    label->SetText("[smile]<smile>");
    EXPECT_EQ(Output(), "<quad size=30 width=1.00 /><smile>");
    engine::testing::LogRecorder log;
    // This does not compile. The error is logged and the text goes through as typed, with no fall
    // back to the earlier pattern.
    manager->SetRegexTag("(");
    label->SetText("<smile>(");
    EXPECT_EQ(Output(), "<smile>(");
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(EmojiTableTest, APatternWhoseTitleGroupTakesNoPartLeavesTheTagAsTextWithoutACrash) {
    // A script's pattern may make the title optional: a tag without one names no emoji.
    RichTextManager::Instance()->SetRegexTag(R"(\[([a-z]+)?()()()()()\])");
    // The tag without a title stays as text and does not stop the search: the tag after it is
    // still replaced.
    label->SetText("[][smile]");
    EXPECT_EQ(Output(), "[]<quad size=30 width=1.00 />");
}

}  // namespace
}  // namespace Qolibs
