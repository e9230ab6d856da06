#pragma once
// The lifelines of one scene object and of the first components added to it, made in one
// allocation: an object with its usual handful of components costs one block instead of one
// allocation per lifeline, and tearing them down cuts lifelines that sit side by side. Each
// lifeline handed out shares the block's ownership, so the block lives while a reference to any
// of them does; once the block is used up, a component gets a lifeline of its own. Handing out is
// for the object's own thread (the scene's main thread); references may be released anywhere.
#include <array>
#include <cstddef>
#include <memory>

#include "engine/scene/Object.h"

namespace engine {

class LifelineBlock {
public:
    // The block's next lifeline.
    static std::shared_ptr<Lifeline> Take(const std::shared_ptr<LifelineBlock>& block) {
        if (block->mTaken == kLifelines) return std::make_shared<Lifeline>();
        return {block, &block->mLifelines[block->mTaken++]};
    }

private:
    // The object, its transform, the rectangle that replaces it, a graphic, the graphic's
    // renderer and one more: an interface object whole.
    static constexpr std::size_t kLifelines = 6;

    std::array<Lifeline, kLifelines> mLifelines;
    std::size_t mTaken = 0;
};

}  // namespace engine
