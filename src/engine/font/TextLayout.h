#pragma once
// Text set in glyphs and broken into lines, in pixels, before any placement in a rectangle:
// each UTF-16 unit's advance and box (relative to the pen on the baseline, y up) and each line's
// units, width and vertical metrics. Lines break at U+000A, and, with a wrap width, after the last
// U+0020 that lets the line fit, or inside a word too long for a line; U+00A0 never breaks. A
// space at which a line breaks stays on that line but does not count in its width.
// A line's height runs from the highest ascender to the lowest descender of the faces and sizes
// drawn on it (a quad's box counts as ascent); a line with none takes the base face's. Plain value.
#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/font/Font.h"
#include "engine/font/FontStyle.h"
#include "engine/font/LineMetrics.h"
#include "engine/font/RichTextMarkup.h"
#include "engine/font/TextGenerationSettings.h"

namespace engine {

class TextLayout {
public:
    struct Glyph {
        float advance = 0;
        glm::vec2 min{0};
        glm::vec2 max{0};
        // The box in the font texture: its lower-left corner (x, y) and its upper-right one (z, w).
        glm::vec4 uv{0};
        glm::vec4 color{1};
        bool drawn = false;  // false: markup, the second unit of a pair, a line feed
        bool lineFeed = false;
        bool space = false;
    };
    struct Line {
        std::size_t start = 0;
        std::size_t end = 0;
        float width = 0;
        float ascent = 0;
        float descent = 0;
        float height() const { return ascent - descent; }
    };

    TextLayout() = default;
    // settings.font must be set. wrapWidth <= 0: lines break only at line feeds.
    TextLayout(std::u16string_view text, const TextGenerationSettings& settings, float wrapWidth);
    // Lays another text out in place of the last, in the storage the last one used.
    void Lay(std::u16string_view text, const TextGenerationSettings& settings, float wrapWidth);

    const std::vector<Glyph>& glyphs() const { return mGlyphs; }
    const std::vector<Line>& lines() const { return mLines; }
    float widestLine() const;
    // From the first line's top to the bottom of line count - 1, lines lineSpacing heights apart.
    float Height(std::size_t count, float lineSpacing) const;

private:
    // The vertical metrics of units [from, to): every unit of a run of literal text, or a quad
    // tag's first unit. A line takes those of the ranges it overlaps.
    struct Measured {
        std::size_t from = 0;
        std::size_t to = 0;
        float ascent = 0;
        float descent = 0;
    };
    // The line metrics of the last size and style asked for, which runs and the base often share.
    struct MetricsCache {
        int pixels = 0;
        FontStyle style = FontStyle::Normal;
        LineMetrics lines;
        LineMetrics Get(Font& font, int pixels, FontStyle style);
    };

    // A run's size in pixels (the text's own size is worked out once a layout).
    int Pixels(int size, const TextGenerationSettings& settings) const;
    void SetGlyphs(std::u16string_view text, const TextGenerationSettings& settings);
    // False when the font lacked some character (that unit then stays undrawn).
    bool ReadGlyphs(std::u16string_view text, const TextGenerationSettings& settings);
    void AddMeasured(std::size_t from, std::size_t to, float ascent, float descent);
    void BreakLines(float wrapWidth);
    void AddLine(std::size_t start, std::size_t end, float width);

    // The text's own size in pixels, kept while the size and scale stay, and its line metrics,
    // for lines without a measured unit.
    int mBaseSize = 0;
    float mBaseScale = 0;
    int mBasePixels = 0;
    LineMetrics mBase;
    MetricsCache mMetrics;
    // Kept between texts for its storage, as the glyphs and lines are.
    RichTextMarkup mMarkup;
    std::vector<Glyph> mGlyphs;
    std::vector<Measured> mMeasured;
    // The first range a line added next may overlap: lines are added in text order.
    std::size_t mMeasuredNext = 0;
    std::vector<Line> mLines;
};

}  // namespace engine
