#pragma once
// One vertex of a laid-out character, in pixels (scale factor pixels per unit), y up.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct TextVertex {
    glm::vec3 position{0};
    glm::vec4 color{1};
    glm::vec2 uv{0};
};

}  // namespace engine
