#pragma once
// An axis-aligned box of laid-out text, in pixels, y up.
#include <glm/vec2.hpp>

namespace engine {

struct TextRect {
    glm::vec2 min{0};
    glm::vec2 max{0};
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
};

}  // namespace engine
