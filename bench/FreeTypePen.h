#pragma once
// The references the text benchmarks measure against. FreeTypePen lays a text out with FreeType
// directly, a glyph load per character and the pen moved by its advance, each glyph's box kept as
// four floats, as a text drawn without the font's glyph table would be. CachedPen is the plain
// layout a generator does: glyph metrics read from FreeType once, then per character a table
// read, a line break when the next glyph would cross the width, and the glyph's box kept.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <benchmark/benchmark.h>

#include <array>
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

    // The metrics of a character in 26.6 fixed point, as FreeType gives them.
    FT_Glyph_Metrics Metrics(unsigned long c) {
        FT_Load_Glyph(mFace, FT_Get_Char_Index(mFace, c), FT_LOAD_DEFAULT);
        return mFace->glyph->metrics;
    }
    long LineHeight() const { return mFace->size->metrics.height; }

private:
    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
    std::vector<float> mQuads;
};

class CachedPen {
public:
    CachedPen(const std::filesystem::path& file, int pixelSize) {
        FreeTypePen source(file, pixelSize);
        for (unsigned long c = 0; c < mGlyphs.size(); ++c) {
            const FT_Glyph_Metrics m = source.Metrics(c);
            mGlyphs[c] = {static_cast<float>(m.horiBearingX) / 64, static_cast<float>(m.horiBearingY - m.height) / 64,
                          static_cast<float>(m.width) / 64, static_cast<float>(m.height) / 64,
                          static_cast<float>(m.horiAdvance) / 64};
        }
        mLineHeight = static_cast<float>(source.LineHeight()) / 64;
    }

    // Characters below 128, broken into lines of at most `width` pixels.
    template <class Text>
    void Layout(const Text& text, float width) {
        mQuads.clear();
        float x = 0;
        float y = 0;
        for (auto c : text) {
            const Glyph& glyph = mGlyphs[static_cast<unsigned long>(c) & 127];
            if (x + glyph.advance > width && x > 0) {
                x = 0;
                y -= mLineHeight;
            }
            mQuads.push_back(x + glyph.left);
            mQuads.push_back(y + glyph.bottom);
            mQuads.push_back(x + glyph.left + glyph.width);
            mQuads.push_back(y + glyph.bottom + glyph.height);
            x += glyph.advance;
        }
        benchmark::DoNotOptimize(mQuads.data());
    }

private:
    struct Glyph {
        float left, bottom, width, height, advance;
    };
    std::array<Glyph, 128> mGlyphs{};
    float mLineHeight = 0;
    std::vector<float> mQuads;
};

}  // namespace qobench
