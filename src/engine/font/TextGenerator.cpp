#include "engine/font/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/common.hpp>

#include "engine/runtime/Debug.h"

namespace engine {
namespace {

// Heights are sums of whole pixels times the line spacing; a line that fits to within this much
// still fits.
constexpr float kSlack = 0.001f;

float WrapWidth(const TextGenerationSettings& settings) {
    if (settings.horizontalOverflow != HorizontalWrapMode::Wrap) return 0;
    return settings.generationExtents.x * settings.scaleFactor;
}

bool HasFont(const TextGenerationSettings& settings) {
    if (settings.font) return true;
    Debug::LogError("TextGenerator: the settings name no font");
    return false;
}

}  // namespace

void TextGenerator::Clear() {
    mVerts.clear();
    mCharacters.clear();
    mLines.clear();
    mCharacterCountVisible = 0;
    mRectExtents = {};
}

bool TextGenerator::Populate(std::u16string_view text, const TextGenerationSettings& settings) {
    mPixelsPerUnit = settings.scaleFactor;
    if (!HasFont(settings)) {
        Clear();
        return false;
    }
    mLines.clear();
    mRectExtents = {};
    const float width = settings.generationExtents.x * settings.scaleFactor;
    const float height = settings.generationExtents.y * settings.scaleFactor;
    mLayout.Lay(text, settings, WrapWidth(settings));
    const TextLayout& layout = mLayout;
    const auto& lines = layout.lines();
    const auto& glyphs = layout.glyphs();

    std::size_t shown = lines.size();
    if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
        shown = 0;
        for (float above = 0; shown < lines.size() && above + lines[shown].height() <= height + kSlack; ++shown) {
            above += lines[shown].height() * settings.lineSpacing;
        }
    }
    const float block = layout.Height(shown, settings.lineSpacing);

    const float left = -settings.pivot.x * width;
    const float bottom = -settings.pivot.y * height;
    const int anchor = static_cast<int>(settings.textAnchor);
    const int row = anchor / 3;
    const int column = anchor % 3;
    float top = row == 0 ? bottom + height : row == 1 ? bottom + (height + block) / 2 : bottom + block;

    // A box's lower-left corner is never above or right of its upper-right one: the bounds are
    // the least of the one and the most of the other, empty while no box is drawn.
    glm::vec2 low(std::numeric_limits<float>::infinity());
    glm::vec2 high(-std::numeric_limits<float>::infinity());

    const std::size_t units = shown == 0 ? 0 : lines[shown - 1].end;
    // Sized once and written in place: a vertex built aside and copied in stalls on its own stores.
    // The loop below writes every field of every vertex and character, so the ones kept from the
    // last text are not constructed afresh first.
    mVerts.resize(4 * units);
    mCharacters.resize(units);
    TextVertex* vertex = mVerts.data();
    UICharInfo* character = mCharacters.data();
    for (std::size_t l = 0; l < shown; ++l) {
        const TextLayout::Line& line = lines[l];
        const float x0 = column == 0 ? left : column == 1 ? left + (width - line.width) / 2 : left + width - line.width;
        const float baseline = top - line.ascent;
        UILineInfo& info = mLines.emplace_back();
        info.startCharIdx = static_cast<int>(line.start);
        info.height = static_cast<int>(std::lround(line.height()));
        info.topY = top;
        info.leading = line.height() * (settings.lineSpacing - 1);
        float pen = x0;
        for (std::size_t i = line.start; i < line.end; ++i, vertex += 4) {
            const TextLayout::Glyph& glyph = glyphs[i];
            character->cursorPos = {pen, top};
            character->charWidth = glyph.advance;
            ++character;
            const bool box = glyph.drawn && glyph.max.x > glyph.min.x && glyph.max.y > glyph.min.y;
            const glm::vec2 lo = box ? glm::vec2(pen, baseline) + glyph.min : glm::vec2(pen, baseline);
            const glm::vec2 hi = box ? glm::vec2(pen, baseline) + glyph.max : lo;
            vertex[0].position = {lo.x, hi.y, 0};
            vertex[1].position = {hi.x, hi.y, 0};
            vertex[2].position = {hi.x, lo.y, 0};
            vertex[3].position = {lo.x, lo.y, 0};
            const glm::vec4 uv = box ? glyph.uv : glm::vec4(0);
            vertex[0].uv = {uv.x, uv.w};
            vertex[1].uv = {uv.z, uv.w};
            vertex[2].uv = {uv.z, uv.y};
            vertex[3].uv = {uv.x, uv.y};
            for (int c = 0; c < 4; ++c) vertex[c].color = glyph.color;
            if (box) {
                low = glm::min(low, lo);
                high = glm::max(high, hi);
            }
            pen += glyph.advance;
        }
        top -= line.height() * settings.lineSpacing;
    }
    if (settings.updateBounds && low.x <= high.x) mRectExtents = {low, high};
    mCharacterCountVisible = static_cast<int>(units);
    return true;
}

float TextGenerator::GetPreferredWidth(std::u16string_view text, const TextGenerationSettings& settings) const {
    if (!HasFont(settings)) return 0;
    return TextLayout(text, settings, WrapWidth(settings)).widestLine();
}

float TextGenerator::GetPreferredHeight(std::u16string_view text, const TextGenerationSettings& settings) const {
    if (!HasFont(settings)) return 0;
    const TextLayout layout(text, settings, WrapWidth(settings));
    return layout.Height(layout.lines().size(), settings.lineSpacing);
}

}  // namespace engine
