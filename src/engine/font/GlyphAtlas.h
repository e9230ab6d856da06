#pragma once
// Rectangles packed into a square texture of a known size, in shelves (rows as tall as their
// tallest rectangle). Only the placement is kept: no pixels. A one-pixel gap separates
// neighbours so that filtering never samples the next glyph. Plain value, one owner.
#include <optional>
#include <vector>

namespace engine {

class GlyphAtlas {
public:
    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    explicit GlyphAtlas(int size);

    int size() const { return mSize; }
    // Nothing when the rectangle no longer fits; the atlas is unchanged then.
    std::optional<Rect> Insert(int width, int height);
    // Empties the atlas and gives it a new size.
    void Reset(int size);

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int usedWidth = 0;
    };

    int mSize;
    int mTop = 0;
    std::vector<Shelf> mShelves;
};

}  // namespace engine
