/*
 * Packs the animations in two passes over the list: the first sums the block lengths to size the
 * table, the second writes each block and stores its start as the animation's id. ToString walks
 * the same layout back, using each count to find the next block.
 */
#include "gpu_instancing/TextureAnimationLibrary.h"

#include "engine/text/TextForm.h"

namespace GPUInstance {

TextureAnimationLibrary::TextureAnimationLibrary(std::vector<TextureUVAnimation> animations) : mAnimations(std::move(animations)) {
    if (mAnimations.empty()) return;
    // Starts at 1 for the float that belongs to no animation. Animations of 2 and 3 frames take 17
    // and 25 floats, so the table has 43 and the ids are 1 and 18.
    std::size_t length = 1;
    for (const auto& animation : mAnimations) length += static_cast<std::size_t>(animation.BufferLength());
    mTable = std::make_shared<std::vector<float>>(length, 0.0f);
    auto& table = *mTable;
    int start = 1;
    for (auto& animation : mAnimations) {
        table[static_cast<std::size_t>(start)] = static_cast<float>(animation.animation.size());
        auto at = static_cast<std::size_t>(start) + 1;
        for (const auto& frame : animation.animation) {
            for (float value : {frame.offset[0], frame.offset[1], frame.tiling[0], frame.tiling[1], frame.Color[0], frame.Color[1],
                                frame.Color[2], frame.Color[3]})
                table[at++] = value;
        }
        animation.animation_id = start;
        start += animation.BufferLength();
    }
}

std::string TextureAnimationLibrary::ToString() const {
    if (!mTable) return "INVALID_BUFFER_OBJECT";
    const auto& table = *mTable;
    const auto line = [&](std::string& out, const char* label, std::size_t from) {
        out.append(label);
        for (std::size_t k = from; k < from + 4; ++k) out.append(" ").append(engine::TextForm::Of(static_cast<double>(table.at(k))));
        out.append("\n");
    };
    std::string out;
    for (std::size_t at = 0; at < table.size();) {
        const auto count = static_cast<std::size_t>(table[at]);
        out.append("Animation Frame Count: ").append(engine::TextForm::Of(static_cast<std::int64_t>(count))).append("\n");
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t frame = at + 1 + k * TextureUVAnimation::kFloatsPerFrame;
            line(out, "Tiles:", frame);
            line(out, "Colors:", frame + 4);
        }
        // A count of 0 still moves on by 1, which carries the walk over float 0 to the first
        // block.
        at += count * TextureUVAnimation::kFloatsPerFrame + 1;
    }
    return out;
}

}  // namespace GPUInstance
