#pragma once
// Lays a UTF-16 text out in its rectangle and keeps the result as plain data, in pixels
// (pixelsPerUnit() pixels per unit of the settings; the caller scales back by its inverse).
// Four vertices per UTF-16 unit, in text order (upper-left, upper-right, lower-right,
// lower-left): markup, line feeds, spaces and the second unit of a surrogate pair get empty
// quads (all four at the pen on the baseline); a quad tag draws its box on its first unit.
// With vertical truncation only whole lines that fit the rectangle's height are laid out: the
// vertices, characters and lines then stop at characterCountVisible. A width of 0 does not wrap.
// Main thread only (fonts are).
#include <string_view>
#include <vector>

#include "engine/font/TextGenerationSettings.h"
#include "engine/font/TextLayout.h"
#include "engine/font/TextRect.h"
#include "engine/font/TextVertex.h"
#include "engine/font/UICharInfo.h"
#include "engine/font/UILineInfo.h"

namespace engine {

class TextGenerator {
public:
    // False (logged, everything emptied) without a font.
    bool Populate(std::u16string_view text, const TextGenerationSettings& settings);

    const std::vector<TextVertex>& verts() const { return mVerts; }
    const std::vector<UICharInfo>& characters() const { return mCharacters; }
    const std::vector<UILineInfo>& lines() const { return mLines; }
    int characterCountVisible() const { return mCharacterCountVisible; }
    // The box of the drawn vertices, when the settings ask for bounds; empty at the origin otherwise.
    const TextRect& rectExtents() const { return mRectExtents; }
    float pixelsPerUnit() const { return mPixelsPerUnit; }

    // Preferred sizes, in pixels, never truncated. The width limit is the extents' width when the
    // settings wrap and it is above 0; otherwise lines break only at line feeds.
    float GetPreferredWidth(std::u16string_view text, const TextGenerationSettings& settings) const;
    float GetPreferredHeight(std::u16string_view text, const TextGenerationSettings& settings) const;

private:
    void Clear();

    std::vector<TextVertex> mVerts;
    std::vector<UICharInfo> mCharacters;
    std::vector<UILineInfo> mLines;
    int mCharacterCountVisible = 0;
    TextRect mRectExtents;
    float mPixelsPerUnit = 1;
    // Kept between texts for its storage.
    TextLayout mLayout;
};

}  // namespace engine
