// The flip-book table: block layout and ids, frame floats, the text dump and the empty library.
#include <gtest/gtest.h>

#include <vector>

#include "gpu_instancing/TextureAnimationLibrary.h"

namespace GPUInstance {
namespace {

using Frame = TextureUVAnimation::Frame;

// The arguments follow the order in which the table stores a frame: the offset pair, the tile
// pair, then the four colour values.
Frame FrameOf(float u, float v, float tu, float tv, float r, float g, float b, float a) { return {{u, v}, {tu, tv}, {r, g, b, a}}; }

// Frames with default values, for tests where only their number matters.
TextureUVAnimation AnimationOf(int frames) { return TextureUVAnimation(std::vector<Frame>(static_cast<std::size_t>(frames)), 0); }

// A block is one float for the frame count and eight for each frame, and an id is the index of
// that count. One zero float stands before the first block, so ids start at 1. With 2 and 3 frames
// the blocks take 17 and 25 floats: the ids are 1 and 1 + 17 = 18, and the size is 1 + 17 + 25 =
// 43.
TEST(TextureAnimationLibraryTest, BlocksFollowOneAnotherAndIdsAreTheirStarts) {
    struct Case {
        std::vector<int> frames;
        std::size_t floats;
        std::vector<int> ids;
    };
    const std::vector<Case> cases = {
        {{2, 3}, 43, {1, 18}},
        {{1, 1}, 19, {1, 10}},
        {{0, 2}, 19, {1, 2}},
        {{0}, 2, {1}},
    };
    for (const auto& c : cases) {
        std::vector<TextureUVAnimation> animations;
        for (int n : c.frames) animations.push_back(AnimationOf(n));
        TextureAnimationLibrary library(animations);
        ASSERT_TRUE(library.TextureAnimationBuffer());
        const auto& table = *library.TextureAnimationBuffer();
        EXPECT_EQ(table.size(), c.floats);
        // Index 0 reads as an animation of no frames, so no real animation gets id 0.
        EXPECT_EQ(table[0], 0.0f);
        ASSERT_EQ(library.Animations().size(), c.ids.size());
        for (std::size_t i = 0; i < c.ids.size(); ++i) {
            EXPECT_EQ(library.Animations()[i].animation_id, c.ids[i]) << "animation " << i;
            // An animation without frames still takes one float for its count. In the case of 0
            // and 2 frames the second id is therefore 2, not 1.
            EXPECT_EQ(table[static_cast<std::size_t>(c.ids[i])], static_cast<float>(c.frames[i])) << "count of animation " << i;
        }
    }
}

TEST(TextureAnimationLibraryTest, FramesOccupyEightFloatsInFieldOrder) {
    const Frame first = FrameOf(0.25f, 0.5f, 0.25f, 0.5f, 1, 1, 1, 1);
    const Frame second = FrameOf(0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f);
    // The two-frame animation in front pushes the tested block away from the start of the table,
    // to id 1 + 1 + 2 * 8 = 18.
    TextureAnimationLibrary library({AnimationOf(2), TextureUVAnimation({first, second}, 0)});
    const auto& table = *library.TextureAnimationBuffer();
    const int id = library.Animations()[1].animation_id;
    ASSERT_EQ(id, 18);
    // Skips the count at the id and takes the rest, 2 * 8 = 16 floats, since this block is the
    // last.
    const std::vector<float> block(table.begin() + id + 1, table.end());
    EXPECT_EQ(block, (std::vector<float>{0.25f, 0.5f, 0.25f, 0.5f, 1, 1, 1, 1, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f}));
}

TEST(TextureAnimationLibraryTest, ToStringDumpsEveryBlockFromTheEmptyFirstOne) {
    // Three count lines come out for two animations, because the dump starts at the zero in index
    // 0. An animation without frames prints its count alone.
    TextureAnimationLibrary library({TextureUVAnimation({FrameOf(0.25f, 0.5f, 0.125f, 1, 1, 0.5f, 0, 1)}, 0), AnimationOf(0)});
    EXPECT_EQ(library.ToString(),
              "Animation Frame Count: 0\n"
              "Animation Frame Count: 1\n"
              "Tiles: 0.25 0.5 0.125 1\n"
              "Colors: 1 0.5 0 1\n"
              "Animation Frame Count: 0\n");
}

TEST(TextureAnimationLibraryTest, AnEmptyListHasNoTable) {
    // No animations means no buffer at all, unlike a list holding one animation of no frames,
    // which gives a table of two floats. Callers must test the buffer before they read it.
    TextureAnimationLibrary library({});
    EXPECT_FALSE(library.TextureAnimationBuffer());
    EXPECT_EQ(library.ToString(), "INVALID_BUFFER_OBJECT");
}

}  // namespace
}  // namespace GPUInstance
