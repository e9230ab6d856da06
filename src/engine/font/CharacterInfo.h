#pragma once
// What a font knows of one character at one size and style, in whole pixels: the pen advance, the
// glyph box relative to the pen on the baseline (y up), and the box's corners in the font texture
// (0..1, v up). A plain value: valid until the font's texture is next rebuilt.
#include <glm/vec2.hpp>

#include "engine/font/FontStyle.h"

namespace engine {

struct CharacterInfo {
    char32_t index = 0;  // the code point asked for
    int size = 0;
    FontStyle style = FontStyle::Normal;
    int advance = 0;
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    glm::vec2 uvBottomLeft{0};
    glm::vec2 uvBottomRight{0};
    glm::vec2 uvTopRight{0};
    glm::vec2 uvTopLeft{0};
};

}  // namespace engine
