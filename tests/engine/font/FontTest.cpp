/*
 * Checks a font's glyph metrics, its texture packing and the registry that shares fonts by name.
 * Characters must be requested at a size and style before their info can be read; the request
 * draws missing glyphs and may repack the texture, which moves the boxes of glyphs already there.
 * Metrics are compared with values a probe reads from the same font files, and packing is judged
 * by the texture coordinates alone. The rebuild event and the registry are static and shared by
 * the tests, so handlers that capture locals must be unsubscribed.
 */
#include "engine/font/Font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/font/FontRegistry.h"
#include "engine/font/FreeTypeProbe.h"
#include "engine/font/GlyphAtlas.h"
#include "engine/support/LogRecorder.h"

namespace {

using engine::CharacterInfo;
using engine::Font;
using engine::FontRegistry;
using engine::FontStyle;
using engine::testing::FreeTypeProbe;

struct UvBox {
    float u0, v0, u1, v1;
    // The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at
    // 0.5 and one starting at 0.5 pass.
    bool Overlaps(const UvBox& o) const { return u0 < o.u1 && o.u0 < u1 && v0 < o.v1 && o.v0 < v1; }
};

// Two opposite corners are enough only because glyphs are taken to lie upright in the texture,
// neither rotated nor flipped.
UvBox BoxOf(const CharacterInfo& info) {
    return {info.uvBottomLeft.x, info.uvBottomLeft.y, info.uvTopRight.x, info.uvTopRight.y};
}

// The character must already have been requested at the same size and style. A failed lookup marks
// the test as failed but does not stop it, and the info is returned all the same.
CharacterInfo Info(Font& font, char32_t c, int size, FontStyle style = FontStyle::Normal) {
    CharacterInfo info;
    EXPECT_TRUE(font.GetCharacterInfo(c, info, size, style)) << "U+" << std::hex << static_cast<unsigned>(c);
    return info;
}

TEST(FontTest, MetricsAreFreeTypesForEveryStyleFace) {
    const auto font = FontRegistry::Default();
    ASSERT_TRUE(font);
    // This local must outlive the table below, whose rows hold references to its paths.
    const Font::Files files = FontRegistry::DejaVuSans();
    const struct {
        FontStyle style;
        const std::filesystem::path& file;
    } faces[] = {{FontStyle::Normal, files.regular},
                 {FontStyle::Bold, files.bold},
                 {FontStyle::Italic, files.italic},
                 {FontStyle::BoldAndItalic, files.boldItalic}};
    // The text mixes letters with and without descenders, an underscore, an accented letter and
    // two kinds of space. All are single UTF-16 units, so the loop below may walk it unit by unit.
    const std::u16string text = u"ab gW_\u00A0\u00E9";
    for (const auto& face : faces) {
        FreeTypeProbe probe(face.file);
        for (int size : {12, 30}) {
            // The request has to come before Info, which fails for characters not yet loaded at
            // this size and style.
            font->RequestCharactersInTexture(text, size, face.style);
            for (char16_t c : text) {
                const auto expected = probe.Char(c, size);
                const CharacterInfo info = Info(*font, c, size, face.style);
                SCOPED_TRACE(testing::Message() << "style " << static_cast<int>(face.style) << " size " << size << " U+"
                                                << std::hex << static_cast<unsigned>(c));
                EXPECT_EQ(info.advance, expected.advance);
                EXPECT_EQ(info.minY, expected.minY);
                EXPECT_EQ(info.maxY, expected.maxY);
                EXPECT_EQ(info.size, size);
                EXPECT_EQ(info.index, c);
            }
        }
        const auto [ascent, descent] = probe.Lines(30);
        EXPECT_EQ(font->GetLineMetrics(30, face.style).ascent, ascent);
        EXPECT_EQ(font->GetLineMetrics(30, face.style).descent, descent);
    }
    // The bold face is its own: its advances differ from the regular face's.
    EXPECT_NE(Info(*font, u'W', 30, FontStyle::Bold).advance, Info(*font, u'W', 30).advance);
}

TEST(FontTest, CharactersTheFaceLacksTakeGlyphZero) {
    const auto font = FontRegistry::Default();
    FreeTypeProbe probe(FontRegistry::DejaVuSans().regular);
    const auto missing = probe.Glyph(0, 30);
    // DejaVu Sans carries no CJK; it does carry some characters beyond U+FFFF.
    EXPECT_FALSE(font->HasCharacter(U'\u4E2D'));
    EXPECT_FALSE(font->HasCharacter(U'\u3042'));
    EXPECT_TRUE(font->HasCharacter(U'\U0001F600'));
    EXPECT_TRUE(font->HasCharacter(U'a'));

    // U+1F600 takes two UTF-16 units, so the request has to join the surrogate pair into one
    // character for the lookup by code point further down to succeed.
    font->RequestCharactersInTexture(u"\u4E2D\u3042\U0001F600", 30);
    const CharacterInfo zhong = Info(*font, U'\u4E2D', 30);
    const CharacterInfo kana = Info(*font, U'\u3042', 30);
    EXPECT_EQ(zhong.advance, missing.advance);
    EXPECT_EQ(zhong.minY, missing.minY);
    EXPECT_EQ(zhong.maxY, missing.maxY);
    // The index stays the character asked for, even though another glyph is drawn in its place.
    EXPECT_EQ(zhong.index, U'\u4E2D');
    // One box in the texture serves every missing character.
    EXPECT_EQ(zhong.uvBottomLeft, kana.uvBottomLeft);
    EXPECT_EQ(zhong.uvTopRight, kana.uvTopRight);

    const CharacterInfo smile = Info(*font, U'\U0001F600', 30);
    EXPECT_EQ(smile.advance, probe.Char(U'\U0001F600', 30).advance);
    EXPECT_NE(smile.uvBottomLeft, zhong.uvBottomLeft);
}

TEST(FontTest, OnlyRequestedCharactersHaveInfo) {
    // A freshly loaded font is needed here, because the shared default one may already hold
    // characters requested by other tests.
    const auto font = Font::Load("probe", FontRegistry::DejaVuSans());
    CharacterInfo info;
    EXPECT_FALSE(font->GetCharacterInfo(U'q', info, 30));
    font->RequestCharactersInTexture(u"q", 30);
    EXPECT_TRUE(font->GetCharacterInfo(U'q', info, 30));
    // Info is kept per character, size and style: loading 'q' at 30 in the normal style says
    // nothing about size 31 or bold.
    EXPECT_FALSE(font->GetCharacterInfo(U'q', info, 31));
    EXPECT_FALSE(font->GetCharacterInfo(U'q', info, 30, FontStyle::Bold));
}

// Every glyph drawn so far has its own box inside the texture, as large as the glyph in pixels.
void ExpectPacked(Font& font, const std::u16string& text, int size) {
    // The text must not repeat a character. A second occurrence would return the same box and be
    // reported as overlapping itself.
    std::vector<UvBox> boxes;
    for (char16_t c : text) {
        const CharacterInfo info = Info(font, c, size);
        const UvBox box = BoxOf(info);
        // Texture coordinates are fractions of the side length, so multiplying by it gives pixels
        // back: a width of 0.02 in a 1000 px texture is 20 px. The current size is needed, as a
        // rebuild may have changed it.
        const float pixels = static_cast<float>(font.textureSize());
        EXPECT_FLOAT_EQ((box.u1 - box.u0) * pixels, static_cast<float>(info.maxX - info.minX)) << char(c);
        EXPECT_FLOAT_EQ((box.v1 - box.v0) * pixels, static_cast<float>(info.maxY - info.minY)) << char(c);
        EXPECT_GE(box.u0, 0);
        EXPECT_GE(box.v0, 0);
        EXPECT_LE(box.u1, 1);
        EXPECT_LE(box.v1, 1);
        for (const UvBox& other : boxes) EXPECT_FALSE(box.Overlaps(other)) << char(c);
        boxes.push_back(box);
    }
}

TEST(FontTest, AFullTextureIsRepackedLargerAndAnnounced) {
    const auto font = Font::Load("grow", FontRegistry::DejaVuSans());
    std::vector<const Font*> rebuilt;
    // The event is shared by all fonts and passes the font that was rebuilt, so a subscriber has
    // to check which one it is about.
    const auto token = Font::textureRebuilt().Subscribe([&](const Font& f) { rebuilt.push_back(&f); });

    const std::u16string small = u"abcdefghij";
    font->RequestCharactersInTexture(small, 30);
    EXPECT_EQ(font->textureSize(), Font::kInitialTextureSize);
    EXPECT_TRUE(rebuilt.empty());
    // Kept to show below that coordinates read before a rebuild go stale.
    const UvBox before = BoxOf(Info(*font, U'a', 30));

    const std::u16string large = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    font->RequestCharactersInTexture(large, 90);
    // One request announces one rebuild, however many glyphs it adds. ASSERT guards the access to
    // the first element that follows.
    ASSERT_EQ(rebuilt.size(), 1u);
    EXPECT_EQ(rebuilt[0], font.get());
    EXPECT_GT(font->textureSize(), Font::kInitialTextureSize);
    // The small glyphs were not part of the second request, yet they survive the growth with valid
    // boxes.
    ExpectPacked(*font, small, 30);
    ExpectPacked(*font, large, 90);
    const UvBox after = BoxOf(Info(*font, U'a', 30));
    // The glyph has the same pixel width but the texture is larger, so its share of the texture
    // shrinks. Users of the font must read coordinates again after each rebuild.
    EXPECT_NE(before.u1 - before.u0, after.u1 - after.u0);

    // A test, like a full texture, may ask for the rebuild.
    font->RebuildTexture();
    EXPECT_EQ(rebuilt.size(), 2u);
    ExpectPacked(*font, large, 90);
    // The handler writes to a local vector, so it must not stay subscribed after the test returns.
    Font::textureRebuilt().Unsubscribe(token);
}

TEST(FontTest, TheLargestTextureKeepsWhatIsBeingRequested) {
    const auto font = Font::Load("evict", FontRegistry::DejaVuSans());
    int rebuilt = 0;
    const auto token = Font::textureRebuilt().Subscribe([&](const Font&) { ++rebuilt; });
    // Glyphs of 1500 px: about a dozen fit the largest texture.
    const std::u16string first = u"ABCDEFGH";
    const std::u16string second = u"KLNOPRST";
    font->RequestCharactersInTexture(first, 1500);
    // Eight glyphs of this size already push the texture to its limit, so the next request cannot
    // be met by growing.
    EXPECT_EQ(font->textureSize(), Font::kMaxTextureSize);
    ExpectPacked(*font, first, 1500);
    // The growth above may have been announced too; from here on only rebuilds at the largest size
    // are counted.
    rebuilt = 0;
    font->RequestCharactersInTexture(second, 1500);
    // Both sets together are 16 glyphs, more than fit. The glyphs of the current request win, and
    // the earlier ones are dropped in a single rebuild.
    EXPECT_EQ(rebuilt, 1);
    ExpectPacked(*font, second, 1500);
    CharacterInfo info;
    // A dropped glyph is reported as not loaded, so callers never get coordinates that now belong
    // to another one.
    for (char16_t c : first) EXPECT_FALSE(font->GetCharacterInfo(c, info, 1500)) << char(c);
    // Asked for again, the dropped ones are loaded afresh into boxes of their own.
    font->RequestCharactersInTexture(first, 1500);
    EXPECT_EQ(rebuilt, 2);
    ExpectPacked(*font, first, 1500);
    for (char16_t c : second) EXPECT_FALSE(font->GetCharacterInfo(c, info, 1500)) << char(c);
    Font::textureRebuilt().Unsubscribe(token);
}

TEST(FontTest, GlyphsTheLargestTextureCannotHoldDrawNothing) {
    engine::testing::LogRecorder log;
    const auto huge = Font::Load("huge", FontRegistry::DejaVuSans());
    huge->RequestCharactersInTexture(u"aW", 5000);
    // 'a' fits and 'W' does not, so one error is logged for the request as a whole.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1u);
    const CharacterInfo w = Info(*huge, U'W', 5000);
    // The metrics remain real even without a picture, so text can still be laid out around the
    // glyph.
    EXPECT_GT(w.maxX - w.minX, Font::kMaxTextureSize);
    // Equal corners give a box of no area, which is how a glyph without room is marked.
    EXPECT_EQ(w.uvBottomLeft, w.uvTopRight);
    ExpectPacked(*huge, u"a", 5000);

    // Glyphs packed before, asked for again with more than fits: each keeps a whole box of its
    // own or none, never a box another glyph now covers.
    const auto font = Font::Load("crowded", FontRegistry::DejaVuSans());
    font->RequestCharactersInTexture(u"ABCDEFGH", 1500);
    // These 21 characters include the eight packed just before, and about a dozen fit, so some
    // must go without a box.
    const std::u16string all = u"ABCDEFGHKLNOPRSTUVXYZ";
    font->RequestCharactersInTexture(all, 1500);
    // The count includes the one from the font above, so this oversized request adds a single
    // error, not one per glyph.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2u);
    std::vector<UvBox> boxes;
    for (char16_t c : all) {
        const CharacterInfo info = Info(*font, c, 1500);
        const UvBox box = BoxOf(info);
        // Empty boxes belong to glyphs that found no room; they have no pixels to compare.
        if (box.u0 == box.u1) continue;
        EXPECT_FLOAT_EQ((box.u1 - box.u0) * Font::kMaxTextureSize, static_cast<float>(info.maxX - info.minX));
        for (const UvBox& other : boxes) EXPECT_FALSE(box.Overlaps(other)) << char(c);
        boxes.push_back(box);
    }
    // A shortage must not empty the texture: at least eight glyphs are drawn, while fewer than 21
    // shows that the limit was really hit.
    EXPECT_GE(boxes.size(), 8u);
    EXPECT_LT(boxes.size(), all.size());
}

TEST(FontTest, RegistrySharesFontsAndReportsUnknownOnes) {
    engine::testing::LogRecorder log;
    // The same pointer comes back both ways, so glyphs loaded through one are there for the other.
    EXPECT_EQ(FontRegistry::Get(FontRegistry::kDefaultName), FontRegistry::Default());
    EXPECT_EQ(FontRegistry::Get("Nope"), nullptr);

    FontRegistry::Register("Broken", {"/nonexistent/font.ttf", {}, {}, {}});
    // Getting a font whose regular file cannot be opened gives null, the same as for an unknown
    // name, so callers must check. The log tells the two apart by naming the font.
    EXPECT_EQ(FontRegistry::Get("Broken"), nullptr);
    const auto errors = log.Texts(engine::LogType::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("Nope"), std::string::npos);
    EXPECT_NE(errors.back().find("Broken"), std::string::npos);

    // A style whose file is missing takes the regular face, and says so once however often the
    // style is asked for.
    engine::testing::LogRecorder plainLog;
    // This is a copy, so changing the bold path affects only the font registered here.
    Font::Files files = FontRegistry::DejaVuSans();
    files.bold = "/nonexistent/bold.ttf";
    FontRegistry::Register("Plain", files);
    const auto plain = FontRegistry::Get("Plain");
    ASSERT_TRUE(plain);
    plain->RequestCharactersInTexture(u"W", 30, FontStyle::Bold);
    plain->RequestCharactersInTexture(u"Wx", 30, FontStyle::Bold);
    // The regular 'W' is loaded as well, because the comparison below reads it in both styles.
    plain->RequestCharactersInTexture(u"W", 30);
    EXPECT_EQ(Info(*plain, U'W', 30, FontStyle::Bold).advance, Info(*plain, U'W', 30).advance);
    // Line metrics fall back together with the glyphs, so a missing bold file does not change line
    // spacing.
    EXPECT_EQ(plain->GetLineMetrics(30, FontStyle::Bold).ascent, plain->GetLineMetrics(30).ascent);
    const auto plainErrors = plainLog.Texts(engine::LogType::Error);
    ASSERT_EQ(plainErrors.size(), 1u);
    EXPECT_NE(plainErrors.front().find("/nonexistent/bold.ttf"), std::string::npos);
}

TEST(GlyphAtlasTest, PacksShelvesUntilFull) {
    engine::GlyphAtlas atlas(32);
    const auto a = atlas.Insert(10, 10);
    const auto b = atlas.Insert(10, 8);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->y, b->y);  // a slightly shorter rectangle shares the shelf
    // The first rectangle covers x 0 to 9 and column 10 stays free, so glyphs do not bleed into
    // each other when the texture is filtered.
    EXPECT_EQ(b->x, 11);    // one pixel apart
    const auto c = atlas.Insert(10, 3);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->y, 11);  // far shorter: a shelf of its own
    // Wider than the whole atlas, so it can never fit. The refusal uses up no space, as the next
    // insert shows.
    EXPECT_FALSE(atlas.Insert(40, 1));
    // The third shelf starts at 11 + 3 + 1 = 15 and ends at 31, which leaves no height for another
    // shelf in 32 pixels.
    EXPECT_TRUE(atlas.Insert(31, 16));
    EXPECT_FALSE(atlas.Insert(31, 1));
    // The first shelf is used up to x 21, so this one takes x 22 to 30 and fits under its height
    // of 10.
    EXPECT_TRUE(atlas.Insert(9, 9));  // a shelf with room left still takes it
    // Reset changes the size and forgets all rectangles, so coordinates handed out earlier no
    // longer mean anything.
    atlas.Reset(64);
    EXPECT_EQ(atlas.Insert(63, 63)->y, 0);
}

}  // namespace
