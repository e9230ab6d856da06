/*
 * Lays text out in pixels: one glyph per UTF-16 unit, then lines over ranges of those units. Lay
 * has SetGlyphs read the markup and look every character up in the font, requesting missing ones
 * and reading again. While reading, ReadGlyphs also notes the ascent and descent of each measured
 * run. BreakLines then places the line ends, and AddLine takes each line's height from the noted
 * ranges, so glyphs must be complete before lines are broken.
 */
#include "engine/font/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "engine/font/RichTextMarkup.h"
#include "engine/font/Utf16.h"

namespace engine {
namespace {

// Widths add up in floats; a line that fits to within this much still fits.
constexpr float kSlack = 0.001f;

// Rounds to the nearest pixel, halves away from zero: size 14 at scale 1.25 is 17.5 and becomes
// 18.
int PixelSize(int size, float scale) { return static_cast<int>(std::lround(static_cast<float>(size) * scale)); }

}  // namespace

TextLayout::TextLayout(std::u16string_view text, const TextGenerationSettings& settings, float wrapWidth) {
    Lay(text, settings, wrapWidth);
}

void TextLayout::Lay(std::u16string_view text, const TextGenerationSettings& settings, float wrapWidth) {
    mLines.clear();
    // The cache is keyed by size and style but not by font, so it must not outlive one text.
    mMetrics = {};
    if (settings.fontSize != mBaseSize || settings.scaleFactor != mBaseScale) {
        mBaseSize = settings.fontSize;
        mBaseScale = settings.scaleFactor;
        mBasePixels = PixelSize(mBaseSize, mBaseScale);
    }
    SetGlyphs(text, settings);
    // The height of lines that no measured run touches, such as the single line of an empty text.
    mBase = mMetrics.Get(*settings.font, mBasePixels, settings.fontStyle);
    BreakLines(wrapWidth);
}

LineMetrics TextLayout::MetricsCache::Get(Font& font, int size, FontStyle fontStyle) {
    // The font is not asked for a size that rounds to nothing; such text has no height.
    if (size <= 0) return {};
    // Remembers just the latest size and style, which is enough while neighbouring runs share
    // them.
    if (size != pixels || fontStyle != style) {
        pixels = size;
        style = fontStyle;
        lines = font.GetLineMetrics(size, fontStyle);
    }
    return lines;
}

int TextLayout::Pixels(int size, const TextGenerationSettings& settings) const {
    // Spares the rounding for the base size, whose pixels Lay has already worked out.
    return size == settings.fontSize ? mBasePixels : PixelSize(size, settings.scaleFactor);
}

void TextLayout::SetGlyphs(std::u16string_view text, const TextGenerationSettings& settings) {
    mMarkup.Read(text, {settings.fontStyle, settings.fontSize, settings.color}, settings.richText);
    // Characters the font holds already need no request; otherwise every size and style is
    // requested, before any lookup (a request may repack the atlas), and the glyphs read again.
    if (ReadGlyphs(text, settings)) return;
    Font& font = *settings.font;
    // Runs of equal pixel size and style are gathered, so each pair makes one request however
    // often the text switches between formats.
    std::map<std::pair<int, FontStyle>, std::u16string> requests;
    for (const RichTextMarkup::Run& run : mMarkup.runs()) {
        const int pixels = Pixels(run.format.size, settings);
        if (!run.markup && pixels > 0) {
            requests[{pixels, run.format.style}].append(text.substr(run.start, run.end - run.start));
        }
    }
    for (const auto& [key, characters] : requests) font.RequestCharactersInTexture(characters, key.first, key.second);
    // The result is ignored: characters still missing after the request keep empty glyphs of zero
    // width.
    ReadGlyphs(text, settings);
}

namespace {

// Every field, so that a glyph kept from the last text carries nothing over.
void SetEmpty(TextLayout::Glyph& glyph, const glm::vec4& color) {
    glyph.advance = 0;
    glyph.min = glyph.max = glm::vec2(0);
    glyph.uv = glm::vec4(0);
    glyph.color = color;
    glyph.drawn = glyph.lineFeed = glyph.space = false;
}

}  // namespace

// Fills every glyph and the measured ranges from what the font holds now, and answers false if any
// character was missing. It requests nothing itself and may run twice for one text.
bool TextLayout::ReadGlyphs(std::u16string_view text, const TextGenerationSettings& settings) {
    Font& font = *settings.font;
    const float scale = settings.scaleFactor;
    const float uvPerTexel = font.uvPerTexel();
    bool allHeld = true;
    // Sized only: every glyph is written below, so the ones kept from the last text are not
    // constructed afresh first.
    mGlyphs.resize(text.size());
    // A second pass would otherwise append the same ranges again.
    mMeasured.clear();
    for (const RichTextMarkup::Run& run : mMarkup.runs()) {
        const glm::vec4 color = run.format.color;
        const int pixels = Pixels(run.format.size, settings);
        if (run.markup || pixels <= 0) {
            // Markup keeps its place with zero-width glyphs, so glyph indices stay equal to text
            // indices.
            for (std::size_t i = run.start; i < run.end; ++i) SetEmpty(mGlyphs[i], color);
        }
        if (run.quad >= 0) {
            const RichTextMarkup::Quad& quad = mMarkup.quads()[run.quad];
            const glm::vec4& r = quad.uvRect;
            Glyph& glyph = mGlyphs[run.start];
            glyph.drawn = true;
            // Scaled without rounding: size 20, width 2 and scale 1.5 make a box 60 wide and 30
            // tall. Its lower-left corner stays at zero from SetEmpty, which puts it on the
            // baseline.
            glyph.advance = quad.size * quad.width * scale;
            glyph.max = {glyph.advance, quad.size * scale};
            // From position and extent to two opposite corners.
            glyph.uv = {r.x, r.y, r.x + r.z, r.y + r.w};
            // The box counts towards its line's ascent like a run of text, with nothing below the
            // baseline.
            AddMeasured(run.start, run.start + 1, glyph.max.y, 0);
            continue;
        }
        // Skipped before AddMeasured, so hidden or zero-sized text does not affect a line's
        // height.
        if (run.markup || pixels <= 0) continue;
        const FontStyle style = run.format.style;
        const LineMetrics lines = mMetrics.Get(font, pixels, style);
        AddMeasured(run.start, run.end, static_cast<float>(lines.ascent), static_cast<float>(lines.descent));
        // The common characters of the run in one table, looked up once.
        const Font::DirectEntries* direct = font.FindDirect(pixels, style);
        for (std::size_t i = run.start, units16 = 1; i < run.end; i += units16) {
            units16 = 1;
            Glyph& glyph = mGlyphs[i];
            if (text[i] == u'\n') {
                SetEmpty(glyph, color);
                glyph.lineFeed = true;
                continue;
            }
            // A pair draws on its first unit; the second keeps an empty glyph.
            const char32_t codePoint = CodePointAt(text, i, units16);
            if (units16 == 2) SetEmpty(mGlyphs[i + 1], glm::vec4(1));
            // Read where the font keeps it: a copy made aside would stall on reloading its stores.
            const Font::Entry* held = direct != nullptr && codePoint < Font::kDirect ? (*direct)[codePoint] : nullptr;
            // Covers code points beyond the direct table as well as those whose entry there is
            // empty.
            if (held == nullptr) held = font.Find(codePoint, pixels, style);
            if (held == nullptr) {
                SetEmpty(glyph, color);
                // The pass goes on, because after the request the remaining glyphs are still
                // needed.
                allHeld = false;
                continue;
            }
            const FontFace::Glyph& metrics = held->glyph;
            glyph.advance = static_cast<float>(metrics.advance);
            glyph.min = {metrics.minX, metrics.minY};
            glyph.max = {metrics.maxX, metrics.maxY};
            glyph.uv = Font::UvBox(held->rect, uvPerTexel);
            glyph.color = color;
            glyph.drawn = true;
            glyph.lineFeed = false;
            // Only U+0020 is a place to wrap; other blank characters are treated like letters.
            glyph.space = codePoint == U' ';
        }
    }
    return allHeld;
}

// Called in text order, so the ranges are sorted and do not overlap; AddLine relies on that.
void TextLayout::AddMeasured(std::size_t from, std::size_t to, float ascent, float descent) {
    Measured& range = mMeasured.emplace_back();
    range.from = from;
    range.to = to;
    range.ascent = ascent;
    range.descent = descent;
}

// Greedy wrapping: glyphs are added until one would pass the width, and the line then ends after
// its last space or, lacking one, before that glyph. A width of 0 or less breaks only at line
// feeds.
void TextLayout::BreakLines(float wrapWidth) {
    mMeasuredNext = 0;
    const bool wrap = wrapWidth > 0;
    std::size_t start = 0;
    float pen = 0;
    bool content = false;
    std::size_t space = 0;
    bool hasSpace = false;
    float penAtSpace = 0;
    const auto newLine = [&](std::size_t end, float width) {
        // Uses the old start, so it has to run before start moves on.
        AddLine(start, end, width);
        start = end;
        pen = 0;
        content = hasSpace = false;
    };
    for (std::size_t i = 0; i < mGlyphs.size();) {
        const Glyph& glyph = mGlyphs[i];
        if (glyph.lineFeed) {
            // The line feed belongs to the line it ends. One at the end of the text leaves an
            // empty last line.
            newLine(i + 1, pen);
            i = start;
            continue;
        }
        // content demands something with width on the line first, so even a glyph wider than the
        // limit is placed and the loop advances. Spaces may hang over the edge, and zero-width
        // glyphs never break.
        if (wrap && content && !glyph.space && glyph.advance > 0 && pen + glyph.advance > wrapWidth + kSlack) {
            if (hasSpace) {
                // The space stays on the upper line but not in its width. With a limit of 50 and
                // glyphs 10 wide, "aaa bbb" overflows at the second b: the first line is [0,4)
                // with width 30.
                newLine(space + 1, penAtSpace);
            } else {
                newLine(i, pen);
            }
            // Steps back to the new line's start, so units after the space are measured again from
            // pen 0.
            i = start;
            continue;
        }
        if (glyph.space) {
            space = i;
            hasSpace = true;
            penAtSpace = pen;
        }
        pen += glyph.advance;
        content = content || glyph.advance > 0;
        ++i;
    }
    // Added unconditionally, so there is at least one line even for an empty text.
    AddLine(start, mGlyphs.size(), pen);
}

// Lines must arrive in text order: mMeasuredNext only moves forward, past ranges that end before
// this line.
void TextLayout::AddLine(std::size_t start, std::size_t end, float width) {
    while (mMeasuredNext < mMeasured.size() && mMeasured[mMeasuredNext].to <= start) ++mMeasuredNext;
    float ascent = static_cast<float>(mBase.ascent);
    float descent = static_cast<float>(mBase.descent);
    for (std::size_t m = mMeasuredNext; m < mMeasured.size() && mMeasured[m].from < end; ++m) {
        const Measured& range = mMeasured[m];
        // The first range replaces the base metrics and later ones only extend them. A line wholly
        // in smaller text is therefore lower than a base line, while ascents of 13 and 26 together
        // give 26.
        ascent = m > mMeasuredNext ? std::max(ascent, range.ascent) : range.ascent;
        descent = m > mMeasuredNext ? std::min(descent, range.descent) : range.descent;
    }
    // Written in place: a line built aside and copied in stalls on reloading its stores.
    Line& line = mLines.emplace_back();
    line.start = start;
    line.end = end;
    line.width = width;
    line.ascent = ascent;
    line.descent = descent;
}

float TextLayout::widestLine() const {
    float widest = 0;
    for (const Line& line : mLines) widest = std::max(widest, line.width);
    return widest;
}

float TextLayout::Height(std::size_t count, float lineSpacing) const {
    count = std::min(count, mLines.size());
    float height = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Spacing applies between lines, not after the last: two lines of 16 at spacing 1.5 give
        // 24 + 16 = 40.
        height += i + 1 < count ? mLines[i].height() * lineSpacing : mLines[i].height();
    }
    return height;
}

}  // namespace engine
