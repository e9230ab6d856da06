#include "engine/font/GlyphAtlas.h"

namespace engine {
namespace {
constexpr int kGap = 1;
}

GlyphAtlas::GlyphAtlas(int size) : mSize(size) {}

std::optional<GlyphAtlas::Rect> GlyphAtlas::Insert(int width, int height) {
    const int w = width + kGap;
    const int h = height + kGap;
    if (w > mSize) return std::nullopt;
    // The shortest shelf that takes the rectangle; one that would waste more than a quarter of its
    // height only once no new shelf fits.
    Shelf* best = nullptr;
    Shelf* wasteful = nullptr;
    for (Shelf& shelf : mShelves) {
        if (shelf.height < h || shelf.usedWidth + w > mSize) continue;
        Shelf*& slot = h * 4 < shelf.height * 3 ? wasteful : best;
        if (slot == nullptr || shelf.height < slot->height) slot = &shelf;
    }
    if (best == nullptr && mTop + h <= mSize) {
        best = &mShelves.emplace_back(Shelf{mTop, h, 0});
        mTop += h;
    }
    if (best == nullptr) best = wasteful;
    if (best == nullptr) return std::nullopt;
    const Rect rect{best->usedWidth, best->y, width, height};
    best->usedWidth += w;
    return rect;
}

void GlyphAtlas::Reset(int size) {
    mSize = size;
    mTop = 0;
    mShelves.clear();
}

}  // namespace engine
