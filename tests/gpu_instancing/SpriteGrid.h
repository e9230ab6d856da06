#pragma once
// Cuts a texture into a grid of equal cells, row by row from the lower left, each a sprite pivoted
// at its centre: the frames of a flip-book sheet.
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace GPUInstance::checks {

inline std::vector<std::shared_ptr<engine::Sprite>> SpriteGrid(const std::shared_ptr<engine::Texture2D>& texture, int columns, int rows) {
    const float w = static_cast<float>(texture->width()) / static_cast<float>(columns);
    const float h = static_cast<float>(texture->height()) / static_cast<float>(rows);
    std::vector<std::shared_ptr<engine::Sprite>> cells;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            cells.push_back(engine::Sprite::Create(texture, engine::Rect{static_cast<float>(x) * w, static_cast<float>(y) * h, w, h}, {0.5f, 0.5f}));
    return cells;
}

}  // namespace GPUInstance::checks
