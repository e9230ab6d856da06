#pragma once
// Flip-book texture animations packed into the one float table the property kernel reads. Each
// animation occupies a block: its frame count, then eight floats per frame (offset u, v, tiling
// u, v, colour r, g, b, a). Float 0 belongs to no animation, so an animation's id (the index of
// its block) is never 0, which means "no texture animation".
//
// Ownership: the library owns its table and its animations (ids filled in); it is immutable after
// construction except for replacing the table. Thread: one thread at a time; no locking.
#include <memory>
#include <string>
#include <vector>

namespace GPUInstance {

struct TextureUVAnimation {
    struct Frame {
        float offset[2] = {0, 0};
        float tiling[2] = {0, 0};
        float Color[4] = {0, 0, 0, 0};
    };
    static constexpr int kFloatsPerFrame = 8;

    TextureUVAnimation() = default;
    TextureUVAnimation(std::vector<Frame> frames, int id) : animation(std::move(frames)), animation_id(id) {}

    // Count float plus the frames' floats.
    int BufferLength() const { return kFloatsPerFrame * static_cast<int>(animation.size()) + 1; }

    std::vector<Frame> animation;
    int animation_id = 0;
};

class TextureAnimationLibrary {
public:
    static constexpr int INVALID_TEXTURE_ANIMATION_ID = 0;

    // An empty list leaves the library without a table.
    explicit TextureAnimationLibrary(std::vector<TextureUVAnimation> animations);

    const std::shared_ptr<std::vector<float>>& TextureAnimationBuffer() const { return mTable; }
    void SetTextureAnimationBuffer(std::shared_ptr<std::vector<float>> table) { mTable = std::move(table); }
    const std::vector<TextureUVAnimation>& Animations() const { return mAnimations; }

    // Each block's count line, then a "Tiles:" and a "Colors:" line per frame; the dump starts with
    // the empty block of float 0. "INVALID_BUFFER_OBJECT" without a table; a replaced table whose
    // counts run past its end raises std::out_of_range.
    std::string ToString() const;

private:
    std::vector<TextureUVAnimation> mAnimations;
    std::shared_ptr<std::vector<float>> mTable;
};

}  // namespace GPUInstance
