/*
 * Opens font files with FreeType and reads glyph boxes, advances and line metrics as whole pixels.
 * Open takes the shared library handle first and hands it to the face it builds. LoadGlyph and
 * Lines both go through SetPixelSize, because the size is state inside the FreeType face and
 * decides what the metrics mean.
 */
#include "engine/font/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cassert>
#include <mutex>
#include <string>

#include "engine/runtime/Debug.h"

namespace engine {
namespace {

std::shared_ptr<FT_LibraryRec_> SharedLibrary() {
    static std::mutex mutex;
    // Weak, so the library shuts down with its last holder and a later call starts it anew.
    static std::weak_ptr<FT_LibraryRec_> shared;
    std::lock_guard lock(mutex);
    if (auto library = shared.lock()) return library;
    FT_Library raw = nullptr;
    if (FT_Init_FreeType(&raw) != 0) return nullptr;
    std::shared_ptr<FT_LibraryRec_> library(raw, [](FT_Library l) { FT_Done_FreeType(l); });
    shared = library;
    return library;
}

// Hinted metrics are whole pixels already; floor and ceil keep the box around the outline if a
// face is ever loaded unhinted.
int Floor26(FT_Pos v) { return static_cast<int>(v >= 0 ? v / 64 : -((-v + 63) / 64)); }
// FreeType counts in 64ths of a pixel: 70 floors to 1 and ceils to 2, while -70 floors to -2 and
// ceils to -1.
int Ceil26(FT_Pos v) { return Floor26(v + 63); }

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(const std::filesystem::path& path) {
    auto library = SharedLibrary();
    if (!library) {
        Debug::LogError("Font: FreeType could not start");
        return nullptr;
    }
    FT_Face face = nullptr;
    if (const FT_Error error = FT_New_Face(library.get(), path.c_str(), 0, &face); error != 0) {
        Debug::LogError("Font: cannot open " + path.string() + " (FreeType error " + std::to_string(error) + ")");
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(std::move(library), face));
}

FontFace::FontFace(std::shared_ptr<FT_LibraryRec_> library, FT_FaceRec_* face)
    : mLibrary(std::move(library)), mFace(face) {}

// The body runs before the members are destroyed, so the face is released while mLibrary still
// holds the library.
FontFace::~FontFace() { FT_Done_Face(mFace); }

unsigned FontFace::GlyphIndex(char32_t codePoint) const { return FT_Get_Char_Index(mFace, codePoint); }

bool FontFace::SetPixelSize(int pixelSize) {
    assert(pixelSize > 0);
    if (pixelSize == mPixelSize) return true;
    if (FT_Set_Pixel_Sizes(mFace, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        Debug::LogError("Font: FreeType refused the size " + std::to_string(pixelSize));
        // No size is known to hold now, so the next call asks FreeType again instead of matching a
        // stale one.
        mPixelSize = 0;
        return false;
    }
    mPixelSize = pixelSize;
    return true;
}

FontFace::Glyph FontFace::LoadGlyph(unsigned glyphIndex, int pixelSize) {
    if (!SetPixelSize(pixelSize)) return {};
    if (const FT_Error error = FT_Load_Glyph(mFace, glyphIndex, FT_LOAD_DEFAULT); error != 0) {
        Debug::LogError("Font: FreeType cannot load glyph " + std::to_string(glyphIndex) + " (error " +
                        std::to_string(error) + ")");
        return {};
    }
    const FT_Glyph_Metrics& m = mFace->glyph->metrics;
    Glyph glyph;
    // Adding 32, half a pixel, rounds to the nearest: 100 gives 132 >> 6 = 2.
    glyph.advance = static_cast<int>((mFace->glyph->advance.x + 32) >> 6);
    glyph.minX = Floor26(m.horiBearingX);
    glyph.maxX = Ceil26(m.horiBearingX + m.width);
    glyph.maxY = Ceil26(m.horiBearingY);
    // With y up, the bottom is the top bearing less the height: 640 - 768 = -128 gives -2.
    glyph.minY = Floor26(m.horiBearingY - m.height);
    return glyph;
}

LineMetrics FontFace::Lines(int pixelSize) {
    if (!SetPixelSize(pixelSize)) return {};
    return {Ceil26(mFace->size->metrics.ascender), Floor26(mFace->size->metrics.descender)};
}

}  // namespace engine
