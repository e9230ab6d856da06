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

int PixelSize(int size, float scale) { return static_cast<int>(std::lround(static_cast<float>(size) * scale)); }

}  // namespace

TextLayout::TextLayout(std::u16string_view text, const TextGenerationSettings& settings, float wrapWidth) {
    Lay(text, settings, wrapWidth);
}

void TextLayout::Lay(std::u16string_view text, const TextGenerationSettings& settings, float wrapWidth) {
    mLines.clear();
    const int basePixels = PixelSize(settings.fontSize, settings.scaleFactor);
    mBase = basePixels > 0 ? settings.font->GetLineMetrics(basePixels, settings.fontStyle) : LineMetrics{};
    SetGlyphs(text, settings);
    BreakLines(wrapWidth);
}

void TextLayout::SetGlyphs(std::u16string_view text, const TextGenerationSettings& settings) {
    mMarkup.Read(text, {settings.fontStyle, settings.fontSize, settings.color}, settings.richText);
    // Characters the font holds already need no request; otherwise every size and style is
    // requested, before any lookup (a request may repack the atlas), and the glyphs read again.
    if (ReadGlyphs(text, settings)) return;
    Font& font = *settings.font;
    const auto& units = mMarkup.units();
    std::map<std::pair<int, FontStyle>, std::u16string> requests;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int pixels = PixelSize(units[i].format.size, settings.scaleFactor);
        if (!units[i].markup && pixels > 0) requests[{pixels, units[i].format.style}].push_back(text[i]);
    }
    for (const auto& [key, characters] : requests) font.RequestCharactersInTexture(characters, key.first, key.second);
    ReadGlyphs(text, settings);
}

bool TextLayout::ReadGlyphs(std::u16string_view text, const TextGenerationSettings& settings) {
    Font& font = *settings.font;
    const float scale = settings.scaleFactor;
    const auto& units = mMarkup.units();
    bool allHeld = true;
    // Runs of one size and style share their line metrics.
    int metricsPixels = 0;
    FontStyle metricsStyle = FontStyle::Normal;
    LineMetrics lines;
    // Runs of one size share their pixel size.
    int pixelsOfSize = 0;
    int sizeSeen = 0;
    bool sized = false;
    // Constructed in place: copies of a Glyph made aside stall on reloading its narrow stores.
    mGlyphs.clear();
    mGlyphs.resize(text.size());
    for (std::size_t i = 0, units16 = 1; i < text.size(); i += units16) {
        units16 = 1;
        const RichTextMarkup::Unit& unit = units[i];
        Glyph& glyph = mGlyphs[i];
        glyph.color = unit.format.color;
        if (unit.quad >= 0) {
            const RichTextMarkup::Quad& quad = mMarkup.quads()[unit.quad];
            const glm::vec4& r = quad.uvRect;
            glyph.drawn = glyph.measured = true;
            glyph.advance = quad.size * quad.width * scale;
            glyph.max = {glyph.advance, quad.size * scale};
            glyph.ascent = glyph.max.y;
            glyph.uv = {r.x, r.y, r.x + r.z, r.y + r.w};
            continue;
        }
        if (!sized || unit.format.size != sizeSeen) {
            sized = true;
            sizeSeen = unit.format.size;
            pixelsOfSize = PixelSize(sizeSeen, scale);
        }
        const int pixels = pixelsOfSize;
        if (unit.markup || pixels <= 0) continue;
        if (pixels != metricsPixels || unit.format.style != metricsStyle) {
            metricsPixels = pixels;
            metricsStyle = unit.format.style;
            lines = font.GetLineMetrics(pixels, unit.format.style);
        }
        glyph.measured = true;
        glyph.ascent = static_cast<float>(lines.ascent);
        glyph.descent = static_cast<float>(lines.descent);
        if (text[i] == u'\n') {
            glyph.lineFeed = true;
            continue;
        }
        // A pair draws on its first unit; the second keeps an empty glyph.
        const char32_t codePoint = CodePointAt(text, i, units16);
        // Read where the font keeps it: a copy made aside would stall on reloading its stores.
        const Font::Entry* held = font.Find(codePoint, pixels, unit.format.style);
        if (held == nullptr) {
            allHeld = false;
            continue;
        }
        const FontFace::Glyph& metrics = held->glyph;
        glyph.drawn = true;
        glyph.space = codePoint == U' ';
        glyph.advance = static_cast<float>(metrics.advance);
        glyph.min = {metrics.minX, metrics.minY};
        glyph.max = {metrics.maxX, metrics.maxY};
        glyph.uv = font.UvBox(held->rect);
    }
    return allHeld;
}

void TextLayout::BreakLines(float wrapWidth) {
    const bool wrap = wrapWidth > 0;
    std::size_t start = 0;
    float pen = 0;
    bool content = false;
    std::size_t space = 0;
    bool hasSpace = false;
    float penAtSpace = 0;
    const auto newLine = [&](std::size_t end, float width) {
        AddLine(start, end, width);
        start = end;
        pen = 0;
        content = hasSpace = false;
    };
    for (std::size_t i = 0; i < mGlyphs.size();) {
        const Glyph& glyph = mGlyphs[i];
        if (glyph.lineFeed) {
            newLine(i + 1, pen);
            i = start;
            continue;
        }
        if (wrap && content && !glyph.space && glyph.advance > 0 && pen + glyph.advance > wrapWidth + kSlack) {
            if (hasSpace) {
                newLine(space + 1, penAtSpace);
            } else {
                newLine(i, pen);
            }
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
    AddLine(start, mGlyphs.size(), pen);
}

void TextLayout::AddLine(std::size_t start, std::size_t end, float width) {
    Line line{start, end, width};
    bool measured = false;
    for (std::size_t i = start; i < end; ++i) {
        const Glyph& glyph = mGlyphs[i];
        if (!glyph.measured) continue;
        line.ascent = measured ? std::max(line.ascent, glyph.ascent) : glyph.ascent;
        line.descent = measured ? std::min(line.descent, glyph.descent) : glyph.descent;
        measured = true;
    }
    if (!measured) {
        line.ascent = static_cast<float>(mBase.ascent);
        line.descent = static_cast<float>(mBase.descent);
    }
    mLines.push_back(line);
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
        height += i + 1 < count ? mLines[i].height() * lineSpacing : mLines[i].height();
    }
    return height;
}

}  // namespace engine
