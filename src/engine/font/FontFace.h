#pragma once
// One FreeType face opened from a font file: glyph lookup and hinted metrics at a pixel size.
// Main thread only (a FreeType face is not thread-safe); every face keeps the shared FreeType
// library alive, so faces may outlive any particular owner of it.
#include <filesystem>
#include <memory>

#include "engine/font/LineMetrics.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine {

class FontFace {
public:
    struct Glyph {
        int advance = 0;
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
    };

    // Logs an error and answers null when the file is missing or no font.
    static std::unique_ptr<FontFace> Open(const std::filesystem::path& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // 0 when the face has no glyph for the code point: glyph 0 is the face's missing-glyph box.
    unsigned GlyphIndex(char32_t codePoint) const;
    // Both answer zeros (and log) when FreeType refuses the size or the glyph.
    Glyph LoadGlyph(unsigned glyphIndex, int pixelSize);
    LineMetrics Lines(int pixelSize);

private:
    FontFace(std::shared_ptr<FT_LibraryRec_> library, FT_FaceRec_* face);
    bool SetPixelSize(int pixelSize);

    std::shared_ptr<FT_LibraryRec_> mLibrary;
    FT_FaceRec_* mFace;
    int mPixelSize = 0;
};

}  // namespace engine
