#pragma once
// The reference the text benchmarks measure against: a text laid out with FreeType directly, a
// glyph load per character and the pen moved by its advance, each glyph's box kept as four
// floats, as a text drawn without the font's glyph table would be.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace qobench {

class FreeTypePen {
public:
    FreeTypePen(const std::filesystem::path& file, int pixelSize) {
        FT_Init_FreeType(&mLibrary);
        FT_New_Face(mLibrary, file.c_str(), 0, &mFace);
        FT_Set_Pixel_Sizes(mFace, 0, pixelSize);
    }
    ~FreeTypePen() {
        FT_Done_Face(mFace);
        FT_Done_FreeType(mLibrary);
    }
    FreeTypePen(const FreeTypePen&) = delete;
    FreeTypePen& operator=(const FreeTypePen&) = delete;

    // Any string of single-unit characters.
    template <class Text>
    void Layout(const Text& text) {
        mQuads.clear();
        long pen = 0;
        for (auto c : text) {
            FT_Load_Glyph(mFace, FT_Get_Char_Index(mFace, static_cast<FT_ULong>(c)), FT_LOAD_DEFAULT);
            const FT_Glyph_Metrics& m = mFace->glyph->metrics;
            mQuads.push_back(static_cast<float>((pen + m.horiBearingX) >> 6));
            mQuads.push_back(static_cast<float>((m.horiBearingY - m.height) >> 6));
            mQuads.push_back(static_cast<float>((pen + m.horiBearingX + m.width) >> 6));
            mQuads.push_back(static_cast<float>(m.horiBearingY >> 6));
            pen += mFace->glyph->advance.x;
        }
        benchmark::DoNotOptimize(mQuads.data());
    }

private:
    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
    std::vector<float> mQuads;
};

}  // namespace qobench
