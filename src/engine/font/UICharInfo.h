#pragma once
// Where a laid-out UTF-16 unit starts (pen x, its line's top y, in pixels) and how far it moves
// the pen; markup and the second half of a surrogate pair move it by nothing.
#include <glm/vec2.hpp>

namespace engine {

struct UICharInfo {
    glm::vec2 cursorPos{0};
    float charWidth = 0;
};

}  // namespace engine
