/*
 * Loads glyphs through FreeType and returns their advance, vertical extent and index in whole
 * pixels. Both lookups set the size, load into the face's one glyph slot and read that slot at
 * once, because the next load overwrites it. A failed open or load throws.
 */
#pragma once
// FreeType asked directly, as the oracle of the font's metrics: a face of its own, hinted loads
// (FT_LOAD_DEFAULT) at a pixel size.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <stdexcept>

namespace engine::testing {

class FreeTypeProbe {
public:
    struct Metrics {
        int advance;
        int minY;
        int maxY;
        unsigned glyph;
    };

    explicit FreeTypeProbe(const std::filesystem::path& file) {
        if (FT_Init_FreeType(&mLibrary) != 0 || FT_New_Face(mLibrary, file.c_str(), 0, &mFace) != 0) {
            throw std::runtime_error("FreeType cannot open " + file.string());
        }
    }
    ~FreeTypeProbe() {
        // The face goes first, because closing the library also destroys the faces it still owns.
        FT_Done_Face(mFace);
        FT_Done_FreeType(mLibrary);
    }
    FreeTypeProbe(const FreeTypeProbe&) = delete;
    FreeTypeProbe& operator=(const FreeTypeProbe&) = delete;

    Metrics Char(char32_t codePoint, int pixelSize) {
        // A width of 0 means the same as the height.
        FT_Set_Pixel_Sizes(mFace, 0, pixelSize);
        if (FT_Load_Char(mFace, codePoint, FT_LOAD_DEFAULT) != 0) throw std::runtime_error("FT_Load_Char failed");
        return Read(FT_Get_Char_Index(mFace, codePoint));
    }
    Metrics Glyph(unsigned index, int pixelSize) {
        FT_Set_Pixel_Sizes(mFace, 0, pixelSize);
        if (FT_Load_Glyph(mFace, index, FT_LOAD_DEFAULT) != 0) throw std::runtime_error("FT_Load_Glyph failed");
        return Read(index);
    }
    // Ascender and descender of the size, in pixels.
    std::pair<int, int> Lines(int pixelSize) {
        FT_Set_Pixel_Sizes(mFace, 0, pixelSize);
        return {static_cast<int>(mFace->size->metrics.ascender >> 6),
                static_cast<int>(mFace->size->metrics.descender >> 6)};
    }

private:
    Metrics Read(unsigned index) const {
        const FT_Glyph_Metrics& m = mFace->glyph->metrics;
        // FreeType counts in 1/64 pixel. Adding 32 rounds the advance to the nearest pixel, so
        // 1184 (18.5 px) becomes 1216 >> 6 = 19, while the extents are just shifted, which rounds
        // down.
        return {static_cast<int>((mFace->glyph->advance.x + 32) >> 6),
                static_cast<int>((m.horiBearingY - m.height) >> 6), static_cast<int>(m.horiBearingY >> 6), index};
    }

    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
};

}  // namespace engine::testing
