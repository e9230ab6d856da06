/*
 * Checks how rich-text markup is split into runs. Units spreads the runs over single units,
 * checking on the way that they join up, and MarkupMap turns those units into a string of marks to
 * compare with each case. The other tests index the same units to check the format and the quad
 * they carry.
 */
#include "engine/font/RichTextMarkup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::FontStyle;
using engine::RichTextMarkup;

const RichTextMarkup::Format kBase{FontStyle::Normal, 20, {1, 1, 1, 1}};

// How one unit is drawn, read out of the runs: each run's format, and its quad on its first unit.
struct Unit {
    RichTextMarkup::Format format;
    bool markup = false;
    // Index into the markup's quads, or -1 on a unit that starts none.
    int quad = -1;
};

// The runs unit by unit; they must follow each other without a gap or an empty run.
std::vector<Unit> Units(const RichTextMarkup& markup) {
    std::vector<Unit> units;
    for (const auto& run : markup.runs()) {
        // units.size() is the total length of the earlier runs, so a gap or an overlap shows as a
        // wrong start.
        EXPECT_EQ(run.start, units.size());
        EXPECT_LT(run.start, run.end);
        for (std::size_t i = run.start; i < run.end; ++i) {
            // The quad's index goes on the run's first unit and the others get -1, so one tag
            // counts as one box.
            units.push_back({run.format, run.markup, i == run.start ? run.quad : -1});
        }
    }
    return units;
}

// One character per unit: '#' markup, '.' literal.
std::string MarkupMap(const RichTextMarkup& markup) {
    std::string map;
    for (const auto& unit : Units(markup)) map.push_back(unit.markup ? '#' : '.');
    return map;
}

TEST(RichTextMarkupTest, MatchedWellFormedTagsAreMarkupAndTheRestIsText) {
    const struct {
        std::u16string text;
        std::string map;
    } cases[] = {
        {u"a b<b>c</b>", "...###.####"},
        {u"<i>x</i>", "###.####"},
        {u"<b>x", "...."},                        // never closed
        {u"x</b>", "....."},                      // never opened
        {u"<b><i>x</b></i>", "...###.....####"},  // crossed: only the inner pair matches
        {u"<size=40>x</size>", "#########.#######"},
        {u"<size=4a>x</size>", "................."},
        {u"<color=#ff000080>x</color>", "#################.########"},
        {u"<color=red>x</color>", "###########.########"},
        {u"<color=#ff00>x</color>", "......................"},
        {u"<material=UnderLine|#ff0000>ab</material>", "############################..###########"},
        {u"<quad size=30 width=1.00 />z", "###########################."},
        {u"<quad/>", "#######"},
        {u"<quad size=3>", "............."},  // a quad closes itself
        {u"<B>x</B>", "........"},            // tag names are lower case
        {u"a < b <b>c</b>", "......###.####"},
        {u"<b>\u4E2D</b>", "###.####"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MarkupMap(RichTextMarkup(c.text, kBase, true)), c.map) << c.map;
        // With rich text off, the same strings must come back as literal text throughout, tags
        // included.
        EXPECT_EQ(MarkupMap(RichTextMarkup(c.text, kBase, false)), std::string(c.text.size(), '.'));
    }
}

TEST(RichTextMarkupTest, TagsFormatTheUnitsTheyEnclose) {
    const RichTextMarkup markup(u"a<b>b<i>c<size=40>d</size></i></b><color=#10203040>e</color><color=lime>f</color>",
                                kBase, true);
    const std::vector<Unit> units = Units(markup);
    const auto format = [&](std::size_t i) { return units[i].format; };
    EXPECT_EQ(format(0).style, FontStyle::Normal);
    // The bold tag takes units 1 to 3, so b is unit 4. The italic tag takes 5 to 7, c is 8, the
    // size tag's nine units end at 17 and d is 18.
    EXPECT_EQ(format(4).style, FontStyle::Bold);
    EXPECT_EQ(format(8).style, FontStyle::BoldAndItalic);
    EXPECT_EQ(format(8).size, 20);
    EXPECT_EQ(format(18).size, 40);
    EXPECT_EQ(format(18).style, FontStyle::BoldAndItalic);
    // Counted from the end: after e come 8 units of closing tag, 12 of the lime tag, f and 8 more,
    // 29 in all. That puts e 30 from the end and f 9.
    const std::size_t e = units.size() - 30;
    const std::size_t f = units.size() - 9;
    ASSERT_FALSE(units[e].markup);
    ASSERT_FALSE(units[f].markup);
    EXPECT_EQ(format(e).style, FontStyle::Normal);
    EXPECT_EQ(format(e).size, 20);
    EXPECT_FLOAT_EQ(format(e).color.r, 0x10 / 255.0f);
    EXPECT_FLOAT_EQ(format(e).color.a, 0x40 / 255.0f);
    EXPECT_EQ(format(f).color, glm::vec4(0, 1, 0, 1));
}

TEST(RichTextMarkupTest, QuadTagsKeepTheirBoxOnTheirFirstUnit) {
    const RichTextMarkup markup(
        u"<size=24>x<quad material=0 size=20 x=0.25 y=0.5 width=2 height=0.5/>"
        u"<quad width=0.5 /></size>",
        kBase, true);
    ASSERT_EQ(markup.quads().size(), 2u);
    const auto& first = markup.quads()[0];
    EXPECT_FLOAT_EQ(first.size, 20);
    EXPECT_FLOAT_EQ(first.width, 2);
    // The tag's x, y, width and height go in as written, so its width of 2 appears here and in the
    // quad's width.
    EXPECT_EQ(first.uvRect, glm::vec4(0.25f, 0.5f, 2, 0.5f));
    // Without a size the quad is as tall as the text around it.
    EXPECT_FLOAT_EQ(markup.quads()[1].size, 24);
    const std::vector<Unit> units = Units(markup);
    // The size tag fills units 0 to 8 and x is unit 9, so the first quad tag begins at 10.
    EXPECT_EQ(units[10].quad, 0);
    for (std::size_t i = 11; i < units.size(); ++i) {
        // Quads are numbered in text order, so an index found after the first tag's start must be
        // 1.
        if (units[i].quad >= 0) {
            EXPECT_EQ(units[i].quad, 1) << i;
        }
    }
}

}  // namespace
