/*
 * Lays out texts and compares the result with metrics read from FreeType, so expected positions
 * are computed, not stored. The fixture supplies settings, text widths and line heights from
 * probes on the regular and bold faces. The tests call Populate or a preferred-size query, then
 * read vertices, characters and lines back from the generator. Every UTF-16 unit that is kept owns
 * four vertices and one character entry, tags and spaces included, which is why results are
 * addressed by unit index.
 */
#include "engine/font/TextGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/font/FontRegistry.h"
#include "engine/font/FreeTypeProbe.h"
#include "engine/support/LogRecorder.h"

namespace {

using engine::FontRegistry;
using engine::FontStyle;
using engine::HorizontalWrapMode;
using engine::TextAnchor;
using engine::TextGenerationSettings;
using engine::TextGenerator;
using engine::TextVertex;
using engine::VerticalWrapMode;
using engine::testing::FreeTypeProbe;

constexpr int kSize = 30;

// One generator serves all the Populate calls of a test, so whatever a test wants to keep from one
// layout must be copied before the next.
class TextGeneratorTest : public ::testing::Test {
protected:
    // 30 px, the rectangle's upper-left corner at the origin.
    TextGenerationSettings Settings(glm::vec2 extents = {1000, 1000}) const {
        TextGenerationSettings settings;
        settings.font = FontRegistry::Default();
        settings.fontSize = kSize;
        settings.generationExtents = extents;
        // With this pivot x runs right from 0 and y runs down into negative values, so text at the
        // top has its first line's top at y 0.
        settings.pivot = {0, 1};
        return settings;
    }

    // Sums the rounded advance of each unit without kerning, as a pen moving in whole pixels does.
    // Units are looked up one by one, so the text must hold no surrogate pairs, tags or line
    // feeds.
    float Width(std::u16string_view text, FreeTypeProbe& probe) {
        float width = 0;
        for (char16_t c : text) width += static_cast<float>(probe.Char(c, kSize).advance);
        return width;
    }
    float Width(std::u16string_view text) { return Width(text, mRegular); }

    float LineHeight(int size = kSize) {
        const auto [ascent, descent] = mRegular.Lines(size);
        // The descender is negative, so subtracting it adds the part below the baseline: an ascent
        // of 28 and a descent of -8 would give 36.
        return static_cast<float>(ascent - descent);
    }
    float Ascent() { return static_cast<float>(mRegular.Lines(kSize).first); }

    FreeTypeProbe mRegular{FontRegistry::DejaVuSans().regular};
    FreeTypeProbe mBold{FontRegistry::DejaVuSans().bold};
    TextGenerator mGenerator;
};

// Points into the generator's own vertices, so it must be taken again after each Populate, and the
// unit must be one the layout kept.
const TextVertex* QuadOf(const TextGenerator& generator, std::size_t unit) { return &generator.verts()[unit * 4]; }

// A unit that draws nothing still has its four vertices, all collapsed onto one point.
void ExpectEmptyQuad(const TextGenerator& generator, std::size_t unit, glm::vec2 at) {
    const TextVertex* q = QuadOf(generator, unit);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(glm::vec2(q[c].position), at) << "unit " << unit << " corner " << c;
}

// Upper-left, upper-right, lower-right, lower-left of the box from lo to hi.
void ExpectBox(const TextGenerator& generator, std::size_t unit, glm::vec2 lo, glm::vec2 hi) {
    const TextVertex* q = QuadOf(generator, unit);
    EXPECT_EQ(glm::vec2(q[0].position), glm::vec2(lo.x, hi.y)) << "unit " << unit;
    EXPECT_EQ(glm::vec2(q[1].position), glm::vec2(hi.x, hi.y)) << "unit " << unit;
    EXPECT_EQ(glm::vec2(q[2].position), glm::vec2(hi.x, lo.y)) << "unit " << unit;
    EXPECT_EQ(glm::vec2(q[3].position), glm::vec2(lo.x, lo.y)) << "unit " << unit;
}

TEST_F(TextGeneratorTest, RichTextAtThirtyPixelsTakesFreeTypesAdvances) {
    const std::u16string text = u"a b<b>c</b>";
    ASSERT_TRUE(mGenerator.Populate(text, Settings()));
    ASSERT_EQ(mGenerator.verts().size(), 4 * text.size());
    ASSERT_EQ(mGenerator.characters().size(), text.size());
    ASSERT_EQ(mGenerator.characterCountVisible(), static_cast<int>(text.size()));

    // y grows upward and the line's top is at 0, so the baseline is one ascent below it, at a
    // negative y.
    const float baseline = -Ascent();
    const auto a = mRegular.Char(U'a', kSize), space = mRegular.Char(U' ', kSize), b = mRegular.Char(U'b', kSize);
    const auto boldC = mBold.Char(U'c', kSize);
    const float tags = static_cast<float>(a.advance + space.advance + b.advance);
    // cursorPos is the pen before its unit is drawn: the opening tag's units and c all start where
    // b ended, and the closing tag's units where the bold c ended.
    const float expectedX[] = {0,
                               static_cast<float>(a.advance),
                               static_cast<float>(a.advance + space.advance),
                               tags,
                               tags,
                               tags,
                               tags,
                               tags + boldC.advance,
                               tags + boldC.advance,
                               tags + boldC.advance,
                               tags + boldC.advance};
    const float expectedWidth[] = {static_cast<float>(a.advance),
                                   static_cast<float>(space.advance),
                                   static_cast<float>(b.advance),
                                   0,
                                   0,
                                   0,
                                   static_cast<float>(boldC.advance),
                                   0,
                                   0,
                                   0,
                                   0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        EXPECT_FLOAT_EQ(mGenerator.characters()[i].cursorPos.x, expectedX[i]) << "unit " << i;
        EXPECT_FLOAT_EQ(mGenerator.characters()[i].cursorPos.y, 0) << "unit " << i;
        EXPECT_FLOAT_EQ(mGenerator.characters()[i].charWidth, expectedWidth[i]) << "unit " << i;
    }
    // The tags' units (3 to 5, 7 to 10) and the space draw nothing, at the pen on the baseline.
    for (std::size_t i : {3, 4, 5}) ExpectEmptyQuad(mGenerator, i, {tags, baseline});
    for (std::size_t i : {7, 8, 9, 10}) ExpectEmptyQuad(mGenerator, i, {tags + boldC.advance, baseline});
    ExpectEmptyQuad(mGenerator, 1, {static_cast<float>(a.advance), baseline});

    // Glyph boxes: the hinted outline's extent above and below the baseline, c from the bold face.
    const struct {
        std::size_t unit;
        FreeTypeProbe::Metrics metrics;
        FontStyle style;
    } drawn[] = {{0, a, FontStyle::Normal}, {2, b, FontStyle::Normal}, {6, boldC, FontStyle::Bold}};
    for (const auto& d : drawn) {
        const TextVertex* q = QuadOf(mGenerator, d.unit);
        // maxY is added because y points up; minY is negative for a glyph that reaches below the
        // baseline.
        EXPECT_FLOAT_EQ(q[0].position.y, baseline + d.metrics.maxY) << d.unit;
        EXPECT_FLOAT_EQ(q[3].position.y, baseline + d.metrics.minY) << d.unit;
        EXPECT_EQ(q[0].position.y, q[1].position.y);
        EXPECT_EQ(q[2].position.y, q[3].position.y);
        EXPECT_EQ(q[0].position.x, q[3].position.x);
        EXPECT_EQ(q[1].position.x, q[2].position.x);
        EXPECT_LT(q[0].position.x, q[1].position.x);
        engine::CharacterInfo info;
        // The record is asked for by the size and style the layout should have used, so c must
        // carry the uv corners of the bold glyph.
        ASSERT_TRUE(FontRegistry::Default()->GetCharacterInfo(text[d.unit], info, kSize, d.style));
        EXPECT_EQ(q[0].uv, info.uvTopLeft);
        EXPECT_EQ(q[1].uv, info.uvTopRight);
        EXPECT_EQ(q[2].uv, info.uvBottomRight);
        EXPECT_EQ(q[3].uv, info.uvBottomLeft);
        // minX is the outline's offset from the pen, so taking the pen position away must leave
        // just that.
        EXPECT_EQ(q[0].position.x - expectedX[d.unit], static_cast<float>(info.minX));
    }
}

TEST_F(TextGeneratorTest, AQuadTagDrawsItsBoxOnItsFirstUnit) {
    // The tag's width is a factor on its size: 30 * 0.50 gives a box 15 by 30. Without a size the
    // font's 30 px is used, so a width of 2 gives 60 by 30.
    const struct {
        std::u16string tag;
        float width;
        float height;
    } cases[] = {
        {u"<quad material=0 size=20 x=0 y=0 width=1 height=1/>", 20, 20},
        {u"<quad size=30 width=0.50 />", 15, 30},
        {u"<quad width=2 />", 60, 30},  // as tall as the text by default
    };
    for (const auto& c : cases) {
        const std::u16string text = u"x" + c.tag + u"y";
        ASSERT_TRUE(mGenerator.Populate(text, Settings()));
        ASSERT_EQ(mGenerator.verts().size(), 4 * text.size());
        const float x = static_cast<float>(mRegular.Char(U'x', kSize).advance);
        // A box taller than the face's ascender lifts the line's top above it.
        const float baseline = -std::max(Ascent(), c.height);
        // The box stands on the baseline. If its height of 30 exceeds the ascent, the baseline
        // moves to -30 and the box's top is at y 0.
        ExpectBox(mGenerator, 1, {x, baseline}, {x + c.width, baseline + c.height});
        const TextVertex* q = QuadOf(mGenerator, 1);
        EXPECT_EQ(q[0].uv, glm::vec2(0, 1));
        // The uv width is the tag's width factor, which equals the box's width over its height: 15
        // / 30 = 0.5 in the second case.
        EXPECT_EQ(q[2].uv, glm::vec2(c.width / c.height, 0));
        // x is unit 0, so the tag covers units 1 to tag.size(). Those after the first sit at the
        // pen, already moved past the box.
        for (std::size_t i = 2; i <= c.tag.size(); ++i) ExpectEmptyQuad(mGenerator, i, {x + c.width, baseline});
        EXPECT_FLOAT_EQ(mGenerator.characters().back().cursorPos.x, x + c.width);
    }
}

TEST_F(TextGeneratorTest, WrapsAtSpacesOnlyAndTruncatesWholeLines) {
    const float line = LineHeight();
    // In the space-run case the four spaces after aaa stay on the first line although they pass
    // its edge, so the next line starts at unit 3 + 4 = 7. A no-break space offers no place to
    // wrap, so that text breaks between letters at unit 6, once the width of six units is used up.
    const struct {
        const char* name;
        std::u16string text;
        std::u16string limit;  // the rectangle is as wide as this text
        HorizontalWrapMode horizontal;
        float lines;  // the rectangle's height in lines
        VerticalWrapMode vertical;
        std::vector<int> starts;
        // Counts the units kept, not the glyphs drawn: spaces and line feeds at the end of a line
        // are included.
        int visible;
    } cases[] = {
        {"fits two words",
         u"aaa bbb ccc",
         u"aaa bbb",
         HorizontalWrapMode::Wrap,
         9,
         VerticalWrapMode::Truncate,
         {0, 8},
         11},
        {"one word a line",
         u"aaa bbb ccc",
         u"aaa bb",
         HorizontalWrapMode::Wrap,
         9,
         VerticalWrapMode::Truncate,
         {0, 4, 8},
         11},
        {"no break at U+00A0",
         u"aaa\u00A0bbb ccc",
         u"aaa bb",
         HorizontalWrapMode::Wrap,
         9,
         VerticalWrapMode::Truncate,
         {0, 6},
         11},
        {"inside a long word",
         u"abcdefgh",
         u"abcd",
         HorizontalWrapMode::Wrap,
         9,
         VerticalWrapMode::Truncate,
         {0, 4},
         8},
        {"space runs past", u"aaa    bbb", u"bbb", HorizontalWrapMode::Wrap, 9, VerticalWrapMode::Truncate, {0, 7}, 10},
        {"line feed", u"ab\ncd", u"abcdef", HorizontalWrapMode::Overflow, 9, VerticalWrapMode::Truncate, {0, 3}, 5},
        {"overflow", u"aaa bbb ccc", u"aaa", HorizontalWrapMode::Overflow, 9, VerticalWrapMode::Truncate, {0}, 11},
        {"truncated", u"aa\nbb\ncc", u"aaa", HorizontalWrapMode::Wrap, 2, VerticalWrapMode::Truncate, {0, 3}, 6},
        {"not truncated", u"aa\nbb\ncc", u"aaa", HorizontalWrapMode::Wrap, 2, VerticalWrapMode::Overflow, {0, 3, 6}, 8},
        {"wrapped and truncated",
         u"aaa ccc aaa",
         u"aaa",
         HorizontalWrapMode::Wrap,
         2,
         VerticalWrapMode::Truncate,
         {0, 4},
         8},
        {"exactly one line", u"aa", u"aaa", HorizontalWrapMode::Wrap, 1, VerticalWrapMode::Truncate, {0}, 2},
        {"shorter than a line", u"aa", u"aaa", HorizontalWrapMode::Wrap, 0.97f, VerticalWrapMode::Truncate, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both extents come from the font's metrics, so some cases meet the limit exactly: a line
        // as wide as the rectangle must still fit, and so must one line in a height of one line,
        // while 0.97 of a line holds none.
        TextGenerationSettings settings = Settings({Width(c.limit), c.lines * line});
        settings.horizontalOverflow = c.horizontal;
        settings.verticalOverflow = c.vertical;
        ASSERT_TRUE(mGenerator.Populate(c.text, settings));
        std::vector<int> starts;
        for (const auto& info : mGenerator.lines()) starts.push_back(info.startCharIdx);
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(mGenerator.characterCountVisible(), c.visible);
        // Truncation shortens all the arrays alike. With room for two lines, the truncated case
        // keeps 6 units, two letters and a line feed from each line, hence 24 vertices.
        EXPECT_EQ(mGenerator.verts().size(), 4u * c.visible);
        EXPECT_EQ(mGenerator.characters().size(), static_cast<std::size_t>(c.visible));
        // Every line starts at the rectangle's left edge, one line height below the last.
        for (std::size_t l = 0; l < mGenerator.lines().size(); ++l) {
            const auto& info = mGenerator.lines()[l];
            EXPECT_FLOAT_EQ(info.topY, -line * l);
            EXPECT_EQ(info.height, line);
            EXPECT_FLOAT_EQ(mGenerator.characters()[info.startCharIdx].cursorPos.x, 0);
        }
    }
}

TEST_F(TextGeneratorTest, PreferredSizesWithAndWithoutAWidthLimit) {
    const float line = LineHeight();
    // With a line spacing of 1.5, two lines need 1.5 + 1 = 2.5 line heights: the factor stretches
    // the step from one line to the next, and the last line counts at its plain height.
    const struct {
        const char* name;
        std::u16string text;
        std::u16string limit;  // empty: no width limit
        float lineSpacing;
        float width;
        float height;
    } cases[] = {
        {"one line", u"aaa bbb ccc", u"", 1, Width(u"aaa bbb ccc"), line},
        {"wrapped", u"aaa bbb ccc", u"aaa bbb", 1, Width(u"aaa bbb"), 2 * line},
        {"the space at the break does not count", u"bbb aaa", u"bbb a", 1, Width(u"bbb"), 2 * line},
        {"no break at U+00A0", u"aa\u00A0bb", u"aa\u00A0b", 1, Width(u"aa\u00A0b"), 2 * line},
        {"widest line", u"ab\ncdef\ng", u"", 1, Width(u"cdef"), 3 * line},
        {"line spacing", u"a\nb", u"", 1.5f, Width(u"b"), 1.5f * line + line},
        {"empty", u"", u"", 1, 0, line},
        {"markup has no width", u"<b></b>a", u"", 1, Width(u"a"), line},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A height too small for one line: preferred sizes are never truncated.
        TextGenerationSettings settings = Settings({c.limit.empty() ? 0 : Width(c.limit), 1});
        settings.lineSpacing = c.lineSpacing;
        // The limit decides where lines break, but the result is the widest line: bbb aaa, limited
        // to the width of bbb a, reports the width of bbb.
        EXPECT_FLOAT_EQ(mGenerator.GetPreferredWidth(c.text, settings), c.width);
        EXPECT_FLOAT_EQ(mGenerator.GetPreferredHeight(c.text, settings), c.height);
    }
    // Without wrapping the extents' width is no limit.
    TextGenerationSettings settings = Settings({Width(u"aaa"), 1});
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_FLOAT_EQ(mGenerator.GetPreferredWidth(u"aaa bbb", settings), Width(u"aaa bbb"));
    EXPECT_FLOAT_EQ(mGenerator.GetPreferredHeight(u"aaa bbb", settings), line);
}

TEST_F(TextGeneratorTest, AnchorsPlaceTheBlockInTheRectangle) {
    const float w = Width(u"ab");
    const float line = LineHeight();
    // A 200 x 100 rectangle centred on the origin.
    const float left[] = {-100, -w / 2, 100 - w};
    const float top[] = {50, line / 2, -50 + line};
    for (int anchor = 0; anchor < 9; ++anchor) {
        TextGenerationSettings settings = Settings({200, 100});
        settings.pivot = {0.5f, 0.5f};
        settings.textAnchor = static_cast<TextAnchor>(anchor);
        ASSERT_TRUE(mGenerator.Populate(u"ab", settings));
        // Anchors are numbered row by row with three columns each: anchor 5 has column 5 % 3 = 2
        // and row 5 / 3 = 1, so its line ends at the right edge and is centred in height.
        EXPECT_FLOAT_EQ(mGenerator.characters()[0].cursorPos.x, left[anchor % 3]) << anchor;
        EXPECT_FLOAT_EQ(mGenerator.lines()[0].topY, top[anchor / 3]) << anchor;
        // The y of cursorPos is the line's top, not the baseline.
        EXPECT_FLOAT_EQ(mGenerator.characters()[0].cursorPos.y, top[anchor / 3]) << anchor;
    }
    // Each line is aligned on its own.
    TextGenerationSettings settings = Settings({200, 100});
    // The pivot is back at the upper-left corner, so the rectangle's right edge is at x 200.
    settings.textAnchor = TextAnchor::UpperRight;
    ASSERT_TRUE(mGenerator.Populate(u"ab\nabc", settings));
    EXPECT_FLOAT_EQ(mGenerator.characters()[0].cursorPos.x, 200 - w);
    // Unit 2 is the line feed, so the second line starts at unit 3.
    EXPECT_FLOAT_EQ(mGenerator.characters()[3].cursorPos.x, 200 - Width(u"abc"));
}

TEST_F(TextGeneratorTest, SurrogatePairsDrawOnTheirFirstUnitAndMissingGlyphsTakeGlyphZero) {
    const std::u16string text = u"a\U0001F600b\u4E2D";
    // The emoji takes two units: unit 1 carries its glyph and its whole advance, unit 2 has no
    // width, and b follows as unit 3.
    ASSERT_EQ(text.size(), 5u);
    ASSERT_TRUE(mGenerator.Populate(text, Settings()));
    ASSERT_EQ(mGenerator.verts().size(), 20u);
    const float baseline = -Ascent();
    const auto a = mRegular.Char(U'a', kSize);
    const auto smile = mRegular.Char(U'\U0001F600', kSize);
    const float afterSmile = static_cast<float>(a.advance + smile.advance);
    EXPECT_FLOAT_EQ(mGenerator.characters()[1].charWidth, smile.advance);
    EXPECT_FLOAT_EQ(QuadOf(mGenerator, 1)[0].position.y, baseline + smile.maxY);
    EXPECT_FLOAT_EQ(mGenerator.characters()[2].charWidth, 0);
    ExpectEmptyQuad(mGenerator, 2, {afterSmile, baseline});
    EXPECT_FLOAT_EQ(mGenerator.characters()[3].cursorPos.x, afterSmile);
    // Glyph 0 is what a font shows for characters it lacks. The layout draws it and takes its
    // advance instead of dropping the unit.
    const auto missing = mRegular.Glyph(0, kSize);
    EXPECT_FLOAT_EQ(mGenerator.characters()[4].charWidth, missing.advance);
    EXPECT_FLOAT_EQ(QuadOf(mGenerator, 4)[0].position.y, baseline + missing.maxY);
}

TEST_F(TextGeneratorTest, SizeTagsMakeTheirLineTaller) {
    ASSERT_TRUE(mGenerator.Populate(u"a\n<size=60>b</size>\nc", Settings()));
    ASSERT_EQ(mGenerator.lines().size(), 3u);
    const auto& lines = mGenerator.lines();
    const auto [ascent60, descent60] = mRegular.Lines(60);
    // The line starts with the tag, not with b: the tag's nine units are 2 to 10, and b is unit
    // 11.
    EXPECT_EQ(lines[1].startCharIdx, 2);
    EXPECT_EQ(lines[1].height, ascent60 - descent60);
    EXPECT_FLOAT_EQ(lines[1].topY, -LineHeight());
    // Each line steps down by the height of the line above it: first the plain one, then the 60 px
    // one.
    EXPECT_FLOAT_EQ(lines[2].topY, -LineHeight() - (ascent60 - descent60));
    const TextVertex* b = QuadOf(mGenerator, 11);
    EXPECT_FLOAT_EQ(b[0].position.y, -LineHeight() - ascent60 + mRegular.Char(U'b', 60).maxY);
    EXPECT_FLOAT_EQ(mGenerator.characters()[11].charWidth, mRegular.Char(U'b', 60).advance);
}

TEST_F(TextGeneratorTest, ScaleFactorLaysOutInPixels) {
    TextGenerationSettings scaled = Settings({50, 40});
    // 15 px at a scale of 2 gives 30 px, and 50 by 40 units give 100 by 80 pixels, so both layouts
    // must agree vertex by vertex.
    scaled.fontSize = kSize / 2;
    scaled.scaleFactor = 2;
    ASSERT_TRUE(mGenerator.Populate(u"ab cd", scaled));
    EXPECT_FLOAT_EQ(mGenerator.pixelsPerUnit(), 2);
    // The copy is needed because the next Populate on this generator replaces its vertices.
    const std::vector<TextVertex> verts = mGenerator.verts();
    const int visible = mGenerator.characterCountVisible();

    ASSERT_TRUE(mGenerator.Populate(u"ab cd", Settings({100, 80})));
    EXPECT_FLOAT_EQ(mGenerator.pixelsPerUnit(), 1);
    EXPECT_EQ(mGenerator.characterCountVisible(), visible);
    ASSERT_EQ(mGenerator.verts().size(), verts.size());
    for (std::size_t i = 0; i < verts.size(); ++i) EXPECT_EQ(mGenerator.verts()[i].position, verts[i].position) << i;
    // The preferred width is in pixels too and is not divided by the scale: it equals the width at
    // 30 px although the settings say 15.
    EXPECT_FLOAT_EQ(mGenerator.GetPreferredWidth(u"ab cd", scaled), Width(u"ab cd"));
}

TEST_F(TextGeneratorTest, VerticesCarryTheTextColourOrTheTagsAndBoundsCoverThem) {
    TextGenerationSettings settings = Settings();
    settings.color = {0.5f, 0.25f, 1, 1};
    ASSERT_TRUE(mGenerator.Populate(u"a<color=#ff0000>b</color>", settings));
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(QuadOf(mGenerator, 0)[c].color, settings.color);
        // The opening colour tag takes 15 units after a, so b is unit 16.
        EXPECT_EQ(QuadOf(mGenerator, 16)[c].color, glm::vec4(1, 0, 0, 1));
    }
    const TextVertex* a = QuadOf(mGenerator, 0);
    const TextVertex* b = QuadOf(mGenerator, 16);
    // Corner 3 is the lower left and corner 1 the upper right, so the bounds run from a's left
    // edge to b's right edge and take in the lower bottom and the higher top of the two.
    EXPECT_EQ(mGenerator.rectExtents().min, glm::vec2(a[3].position.x, std::min(a[3].position.y, b[3].position.y)));
    EXPECT_EQ(mGenerator.rectExtents().max, glm::vec2(b[1].position.x, std::max(a[0].position.y, b[0].position.y)));

    settings.updateBounds = false;
    // The bounds of the call before must not survive: with updates off they read as zero.
    ASSERT_TRUE(mGenerator.Populate(u"ab", settings));
    EXPECT_EQ(mGenerator.rectExtents().width(), 0);
    EXPECT_EQ(mGenerator.rectExtents().min, glm::vec2(0));
}

// A generator keeps its storage from text to text: what it lays out must not depend on the texts
// before, longer or shorter, with tags or without.
TEST_F(TextGeneratorTest, AReusedGeneratorLaysOutAsAFreshOne) {
    // The order matters: the two-letter text follows a long one with size, colour and quad tags,
    // and the empty text follows one of two lines, so leftovers would show in the comparison.
    const std::u16string texts[] = {
        u"<size=40>Tall</size> words <color=#ff0000>wrapping</color> over the <quad size=20 width=2 /> line",
        u"ab",
        u"<b>x</b><quad width=0.50 />",
        u"a much longer plain text that wraps over several lines of the rectangle",
        u"a\U0001F600b\n<size=40>c\U0001F600</size>",  // the second unit of a pair over a drawn glyph
        u"",
        u"<i>y</i>",
    };
    const TextGenerationSettings settings = Settings({300, 1000});
    for (const std::u16string& text : texts) {
        ASSERT_TRUE(mGenerator.Populate(text, settings));
        TextGenerator fresh;
        ASSERT_TRUE(fresh.Populate(text, settings));
        // Asserted before the loop because it indexes both arrays with the same i.
        ASSERT_EQ(mGenerator.verts().size(), fresh.verts().size());
        for (std::size_t i = 0; i < fresh.verts().size(); ++i) {
            EXPECT_EQ(mGenerator.verts()[i].position, fresh.verts()[i].position) << i;
            EXPECT_EQ(mGenerator.verts()[i].uv, fresh.verts()[i].uv) << i;
            EXPECT_EQ(mGenerator.verts()[i].color, fresh.verts()[i].color) << i;
        }
        ASSERT_EQ(mGenerator.characters().size(), fresh.characters().size());
        for (std::size_t i = 0; i < fresh.characters().size(); ++i) {
            EXPECT_EQ(mGenerator.characters()[i].cursorPos, fresh.characters()[i].cursorPos) << i;
            EXPECT_EQ(mGenerator.characters()[i].charWidth, fresh.characters()[i].charWidth) << i;
        }
        ASSERT_EQ(mGenerator.lines().size(), fresh.lines().size());
        for (std::size_t i = 0; i < fresh.lines().size(); ++i) {
            EXPECT_EQ(mGenerator.lines()[i].startCharIdx, fresh.lines()[i].startCharIdx) << i;
            EXPECT_EQ(mGenerator.lines()[i].height, fresh.lines()[i].height) << i;
        }
        EXPECT_EQ(mGenerator.rectExtents().min, fresh.rectExtents().min);
        EXPECT_EQ(mGenerator.rectExtents().max, fresh.rectExtents().max);
    }
}

TEST_F(TextGeneratorTest, WithoutAFontNothingIsLaidOut) {
    // A successful layout comes first, so the empty results below show that the failed call
    // discards it.
    ASSERT_TRUE(mGenerator.Populate(u"ab", Settings()));
    engine::testing::LogRecorder log;
    TextGenerationSettings settings = Settings();
    settings.font = nullptr;
    EXPECT_FALSE(mGenerator.Populate(u"ab", settings));
    EXPECT_TRUE(mGenerator.verts().empty());
    EXPECT_TRUE(mGenerator.lines().empty());
    EXPECT_EQ(mGenerator.characterCountVisible(), 0);
    EXPECT_EQ(mGenerator.GetPreferredWidth(u"ab", settings), 0);
    // One error from Populate and one from GetPreferredWidth; the getters between them log none.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
}

}  // namespace
